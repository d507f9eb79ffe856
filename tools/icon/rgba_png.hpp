// The icon as the bytes of a PNG file. The program's screenshots are 8-bit
// pictures of 6-bit guns; an icon needs full guns and transparency.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/icon/icon_art.hpp"

namespace icon_tool {

// Colour type 6 (red, green, blue, alpha, 8 bits each), no filter, no
// interlace, compressed as far as zlib goes; empty when memory is short for
// the compression.
std::vector<uint8_t> encode_rgba_png(const SquarePicture& picture);

}  // namespace icon_tool
