#include "video/readout.hpp"

#include "video/bitmaps.hpp"
#include "video/palette.hpp"
#include "video/text.hpp"

namespace torvex {

// White on an opaque colour 0. The rest of the strip, to the screen's right
// edge, is cleared too: two trailing blanks alone leave the last digits of a
// readout three or more characters longer (100/20/3, then 9/2/0).
void draw_speed_readout(const char* text) {
    const int width = draw_text(video_screen, text, READOUT_X, READOUT_Y, READOUT_COLOUR, 0);
    fill_rectangle(video_screen, READOUT_X + width, READOUT_Y, SCREEN_WIDTH - 1, READOUT_Y + READOUT_HEIGHT - 1, 0);
}

}  // namespace torvex
