// The picture as the frontend takes it: XRGB8888, each palette index
// through the picture's palette.
#pragma once

#include <cstdint>

#include "core/torvex.hpp"

namespace libretro_core {

// A colour as 0x00RRGGBB.
uint32_t xrgb8888(const torvex::Rgb& colour);

// The picture's width x height pixels into OUT, row after row, its width a
// row.
void picture_to_xrgb8888(const torvex::Picture& picture, uint32_t* out);

}  // namespace libretro_core
