// A key script played back: each poll's keys from the script, for the
// headless runner's --keys and the window's --playback.
#pragma once

#include <cstdio>
#include <string>

#include "services/input/key_script.hpp"

namespace torvex {

// The script the polls follow from now on; no script holds nothing.
void start_playback(KeyScript script = {});

// The keys the script holds at POLL, which only goes forward.
HeldKeys played_keys(long poll);

// The window's --playback: reads the script (after the key settings, whose
// keys the last line is checked with) and starts it. False, with the
// program's message on MESSAGES, for a script read_key_script refuses.
bool start_playback_file(const std::string& path, std::FILE* messages);

// Once the ROM set is loaded: the program's warning on MESSAGES when the
// script played is a recording of another set (PATH names it). A script
// without a recording's header is not told of.
void tell_of_another_rom_set(const std::string& path, std::FILE* messages);

// During a playback the keyboard only quits: with Esc, or with the quit key.
bool keyboard_quits(const HeldKeys& keyboard);

}  // namespace torvex
