#include "video/readout.hpp"

#include <allegro.h>

#include "video/bitmaps.hpp"
#include "video/palette.hpp"

// White on an opaque colour 0. The rest of the strip, to the screen's right
// edge, is cleared too: two trailing blanks alone leave the last digits of a
// readout three or more characters longer (100/20/3, then 9/2/0).
void draw_speed_readout(const char* text) {
    textout_ex(video_screen, font, text, READOUT_X, READOUT_Y, READOUT_COLOUR, 0);
    rectfill(video_screen, READOUT_X + text_length(font, text), READOUT_Y, SCREEN_WIDTH - 1,
             READOUT_Y + READOUT_HEIGHT - 1, 0);
}
