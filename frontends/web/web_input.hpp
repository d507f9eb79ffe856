// The keys and the gamepads the page holds, by the scan codes and joystick
// inputs the program's poll reads: the page's script turns its key events
// and the Gamepad API's standard buttons into them (keys.js).
#pragma once

#include "services/input/hot_keys.hpp"

namespace web {

// The sampled poll over what the page holds, from the next pass on.
void start_page_input();

// The poll between two passes.
torvex::PollStep poll_page_input();

}  // namespace web
