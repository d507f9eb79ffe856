// The 8-bit screen as the frontend takes it: XRGB8888, each palette index
// through the palette of the frame, its 6-bit guns widened to 8 bits as the
// pictures' palettes widen them.
#pragma once

#include <cstdint>

#include "video/bitmaps.hpp"
#include "video/palette.hpp"

namespace libretro_core {

// An entry's colour as 0x00RRGGBB.
uint32_t xrgb8888(const torvex::PaletteEntry& entry);

// The top-left WIDTH x HEIGHT pixels of SCREEN into OUT, row after row,
// WIDTH pixels a row.
void screen_to_xrgb8888(const torvex::Surface& screen, int width, int height, const torvex::DisplayPalette& palette,
                        uint32_t* out);

}  // namespace libretro_core
