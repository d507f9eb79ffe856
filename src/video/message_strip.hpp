// The message strip: the screen's corner below the speed readout, 80 x 112
// pixels at its right edge, where the window says what a slot key did. The
// frame's drawing never reaches it, and the playfield's screenshots (240
// wide) leave it out.
#pragma once

#include <string>
#include <vector>

#include "video/readout.hpp"

namespace torvex {

// The strip starts where the readout's line ends.
constexpr int MESSAGE_STRIP_X = READOUT_X, MESSAGE_STRIP_Y = READOUT_Y + READOUT_HEIGHT;
constexpr int MESSAGE_LINE_HEIGHT = READOUT_HEIGHT;
constexpr int MESSAGE_LINE_CHARACTERS = 10;
constexpr int MESSAGE_LINES = 14;

// The UTF-8 text in lines of at most LINE_CHARACTERS characters (not
// bytes), broken at the spaces between words; a word longer than a line is
// cut into lines of its own.
std::vector<std::string> wrap_message(const char* text, int line_characters = MESSAGE_LINE_CHARACTERS);

// Clears the strip and writes the text in it, white on colour 0; lines past
// the strip's fourteenth are left out.
void draw_message(const char* text);

void clear_message();

}  // namespace torvex
