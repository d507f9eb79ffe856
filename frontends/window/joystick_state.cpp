/*
 * Gathers one joystick's state into a single set of held inputs. The sticks are merged, so two
 * pushed opposite ways hold both left and right.
 */
#include "frontends/window/joystick_state.hpp"

#include <allegro.h>

#include <algorithm>
#include <cstddef>

namespace window {

using namespace torvex;

JoystickHeld joystick_held(const JOYSTICK_INFO& joystick) {
    JoystickHeld held;
    for (int s = 0; s < std::min(joystick.num_sticks, MAX_JOYSTICK_STICKS); ++s) {
        const JOYSTICK_STICK_INFO& stick = joystick.stick[s];
        // A stick with one axis, such as a throttle, has no second pair of directions to read.
        if (stick.num_axis < 2) continue;
        if (stick.axis[0].d1 != 0) held.set(STICK_LEFT);
        if (stick.axis[0].d2 != 0) held.set(STICK_RIGHT);
        if (stick.axis[1].d1 != 0) held.set(STICK_UP);
        if (stick.axis[1].d2 != 0) held.set(STICK_DOWN);
    }
    // The lowest limit wins: a pad with 12 buttons gives its first 8.
    const int buttons = std::min({joystick.num_buttons, MAX_JOYSTICK_BUTTONS, static_cast<int>(JOYSTICK_BUTTONS)});
    for (int b = 0; b < buttons; ++b) {
        if (joystick.button[b].b != 0) held.set(FIRST_BUTTON + static_cast<std::size_t>(b));
    }
    return held;
}

}  // namespace window
