// One letter of the 8 x 8 font the readout and the message strip are
// written in. The build reads the font's letters from the graphics
// library's own font into the generated header "video/font_glyphs.hpp":
// FONT_GLYPHS, by code point, and MISSING_GLYPH, what the font shows for a
// character it lacks.
#pragma once

#include <cstdint>

namespace torvex {

constexpr int GLYPH_SIDE = 8;

struct FontGlyph {
    uint32_t code_point;
    uint8_t rows[GLYPH_SIDE];  // the top row first; bit 7 the leftmost pixel, set where it is inked
};

}  // namespace torvex
