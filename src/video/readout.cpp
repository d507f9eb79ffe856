#include "video/readout.hpp"

#include <algorithm>
#include <cstring>

#include "video/bitmaps.hpp"
#include "video/font_glyph.hpp"
#include "video/palette.hpp"
#include "video/text.hpp"

namespace torvex {

namespace {

constexpr int READOUT_ROOM = SCREEN_WIDTH - READOUT_X;
// The font leaves the last column of every figure and slash blank, and the
// seventh of most: cells narrower than this would cut the figures.
constexpr int NARROWEST_CELL = 6;

}  // namespace

// White on an opaque colour 0. The rest of the strip, to the screen's right
// edge, is cleared too: two trailing blanks alone leave the last digits of a
// readout three or more characters longer (100/20/3, then 9/2/0). A text
// wider than the room is written without its trailing blanks, in cells as
// much narrower as it needs (down to NARROWEST_CELL), so that its figures
// stay inside the screen.
void draw_speed_readout(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    int width;
    if (length * GLYPH_SIDE <= READOUT_ROOM) {
        width = draw_text(video_screen, text, READOUT_X, READOUT_Y, READOUT_COLOUR, 0);
    } else {
        char figures[64] = {};
        const int kept = std::min<int>(static_cast<int>(std::strcspn(text, " ")), sizeof figures - 1);
        std::memcpy(figures, text, static_cast<std::size_t>(kept));
        const int cell = std::clamp(READOUT_ROOM / std::max(kept, 1), NARROWEST_CELL, GLYPH_SIDE);
        width = draw_text_in_cells(video_screen, figures, READOUT_X, READOUT_Y, READOUT_COLOUR, 0, cell);
    }
    fill_rectangle(video_screen, READOUT_X + width, READOUT_Y, SCREEN_WIDTH - 1, READOUT_Y + READOUT_HEIGHT - 1, 0);
}

}  // namespace torvex
