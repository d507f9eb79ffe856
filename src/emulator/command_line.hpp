// The command line: an argument containing "-dir" names the ROM directory in
// the next argument; one containing "-scale" gives in the next the window's
// scale, 1-4.
#pragma once

constexpr int MIN_WINDOW_SCALE = 1, MAX_WINDOW_SCALE = 4;

// How many window pixels wide and high each screen pixel is; 1 at start.
extern int window_scale;

// Lowers the arguments in place (not the values taken) and sets rom_dir and
// window_scale. False when a "-scale" has no value, or one that is not a
// whole number of 1-4.
bool parse_command_line(int argc, char** argv);
