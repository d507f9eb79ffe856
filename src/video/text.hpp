// Text in the 8 x 8 font of the glyph table (video/font_glyph.hpp), one
// cell a character, drawn as the graphics library's text routine draws it:
// UTF-8, a character the font lacks shown as the missing glyph, and so is
// a sequence cut short (its next byte starts the next character).
#pragma once

#include <cstdint>

#include "video/bitmaps.hpp"

namespace torvex {

// Writes TEXT from (x, y), its top-left, in INK on an opaque PAPER, cut at
// the bitmap's edges; returns the width of the text in pixels, eight a
// character, cut or not.
int draw_text(Surface* bitmap, const char* text, int x, int y, uint8_t ink, uint8_t paper);

// The same in cells CELL pixels wide (at most eight), each character's
// leftmost CELL columns; returns the width, CELL a character.
int draw_text_in_cells(Surface* bitmap, const char* text, int x, int y, uint8_t ink, uint8_t paper, int cell);

// Fills the rectangle of two opposite corners, given in either order (both
// inclusive), cut at the bitmap's edges.
void fill_rectangle(Surface* bitmap, int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace torvex
