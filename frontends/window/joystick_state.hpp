// What one of the library's joysticks holds, as the input poll reads it:
// the four directions of any of its sticks (a pad's left stick and its
// D-pad may come as sticks of their own), and its first eight buttons.
#pragma once

#include "services/input/joysticks.hpp"

struct JOYSTICK_INFO;

namespace window {

torvex::JoystickHeld joystick_held(const JOYSTICK_INFO& joystick);

}  // namespace window
