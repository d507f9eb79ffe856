// The input poll's edge in the program's window: the library's key table
// and modifier flags and its joysticks, read into one sample of the keys
// for each poll (sampled_input.hpp), and the window's close button.
#pragma once

#include "services/input/hot_keys.hpp"

namespace window {

// Installs the close button's routine: a click quits like Esc.
void install_close_button();

// The polls read the keyboard, or with PLAYBACK the script started by
// start_playback_file, with only Esc (or the quit key) read from the
// keyboard, which then ends the run. With DEBUGGER_ON, the debugger's key
// stops the machine for the debugger; otherwise it does nothing.
void start_keyboard_input(bool playback, bool debugger_on);

// Whether Esc (or the key mapped to quit) is held or the close button was
// clicked: what ends the program at the debugger's prompt too.
bool quit_asked();

// A look of the poll between two passes in the program.
torvex::PollStep poll_keyboard_input();
}  // namespace window
