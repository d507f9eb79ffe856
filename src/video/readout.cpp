#include "video/readout.hpp"

#include <allegro.h>

#include "video/bitmaps.hpp"
#include "video/palette.hpp"

namespace {

constexpr int READOUT_X = 240, READOUT_Y = 120;

}  // namespace

// White on an opaque colour 0: the text's trailing blanks erase a longer
// previous readout.
void draw_speed_readout(const char* text) { textout_ex(video_screen, font, text, READOUT_X, READOUT_Y, READOUT_COLOUR, 0); }
