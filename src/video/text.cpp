/*
 * Writes UTF-8 text and filled rectangles straight into a bitmap's bytes, cut at its edges. The
 * text loop takes a code point from next_character, which moves the pointer on, looks up its glyph
 * with glyph_of and sets one cell pixel by pixel. draw_text is the same loop at full cell width.
 */
#include "video/text.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "video/font_glyphs.hpp"

namespace torvex {

namespace {

constexpr char32_t CUT_SHORT = MISSING_GLYPH.code_point;

// The next character of TEXT, which moves past it: the lead byte's high set
// bits count the sequence's bytes, each after the first 10xxxxxx.
char32_t next_character(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text++);
    if (lead < 0x80) return lead;
    int length = 1;
    while (length < 8 && (lead & (0x80 >> length)) != 0) ++length;
    // Keeps the bits below the length marker: C3 B1 has length 2, gives 3 here, then 3 << 6 | 0x31
    // = 0xF1.
    char32_t character = lead & ((1u << (8 - length)) - 1);
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(*text);
        // The pointer stays on the odd byte, so a sequence cut by the terminator never reads past
        // it.
        if ((byte & 0xC0) != 0x80) return CUT_SHORT;
        ++text;
        character = character << 6 | (byte & 0x3F);
    }
    return character;
}

const FontGlyph& glyph_of(char32_t character) {
    // The binary search needs FONT_GLYPHS in ascending code_point order; it may land on the next
    // larger glyph, hence the equality test.
    const auto found = std::lower_bound(std::begin(FONT_GLYPHS), std::end(FONT_GLYPHS), character,
                                        [](const FontGlyph& glyph, char32_t c) { return glyph.code_point < c; });
    return found != std::end(FONT_GLYPHS) && found->code_point == character ? *found : MISSING_GLYPH;
}

}  // namespace

int draw_text(Surface* bitmap, const char* text, int x, int y, uint8_t ink, uint8_t paper) {
    return draw_text_in_cells(bitmap, text, x, y, ink, paper, GLYPH_SIDE);
}

int draw_text_in_cells(Surface* bitmap, const char* text, int x, int y, uint8_t ink, uint8_t paper, int cell) {
    int width = 0;
    while (*text != '\0') {
        const char32_t character = next_character(text);
        // A sequence such as C0 80 decodes to 0 and ends the text too.
        if (character == 0) break;
        const FontGlyph& glyph = glyph_of(character);
        for (int row = 0; row < GLYPH_SIDE; ++row) {
            const int py = y + row;
            if (py < 0 || py >= bitmap->height) continue;
            uint8_t* const line = bitmap->pixels + bitmap->pitch * py;
            for (int column = 0; column < cell; ++column) {
                const int px = x + width + column;
                if (px >= 0 && px < bitmap->width) line[px] = (glyph.rows[row] & (0x80 >> column)) != 0 ? ink : paper;
            }
        }
        width += cell;
    }
    return width;
}

void fill_rectangle(Surface* bitmap, int x1, int y1, int x2, int y2, uint8_t colour) {
    // Ordering comes before clamping: at width 320, corners 400 and 300 become 300 to 319. A
    // rectangle wholly outside ends with its first edge past its last, and the loops do nothing.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap->width - 1);
    y2 = std::min(y2, bitmap->height - 1);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) bitmap->pixels[bitmap->pitch * y + x] = colour;
    }
}

}  // namespace torvex
