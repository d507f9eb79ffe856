// A page of text over the whole shown screen: what a front end says where
// the machine draws nothing (a start-up that failed, before any frame).
#pragma once

#include "video/bitmaps.hpp"
#include "video/font_glyph.hpp"

namespace torvex {

constexpr int PAGE_LINE_CHARACTERS = SCREEN_WIDTH / GLYPH_SIDE;
// Two rows between the lines, for the accents above the capitals.
constexpr int PAGE_LINE_HEIGHT = GLYPH_SIDE + 2;
constexpr int PAGE_LINES = SCREEN_HEIGHT / PAGE_LINE_HEIGHT;

// Clears the shown 320 x 240 of SCREEN to colour 0 and writes the UTF-8
// TEXT on it from the top, white (colour 255): each of its lines (ended by
// a line end) in lines of at most forty characters, broken at the spaces
// as the message strip's; lines past the page's last are left out.
void draw_text_page(Surface* screen, const char* text);

}  // namespace torvex
