// The input poll's edge in the program's window: the library's key table
// and modifier flags, its joystick, the window's close button, and the hot
// keys' snapshot and screenshot.
#pragma once

#include "machine/input_poll.hpp"

// Installs the close button's routine: a click quits like Esc.
void install_close_button();

extern const InputPollIo keyboard_input;

// The frame loop's poll in the program.
bool poll_keyboard_input();
