// 8-bit pictures as the bytes of a PCX or a PNG file: a rectangle of palette
// indices with its palette of 6-bit guns, as the screen bitmap holds them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace torvex {

struct PictureSource {
    const uint8_t* const* rows;  // the first pixel of each row
    int width, height;
    const std::array<std::array<uint8_t, 3>, 256>* palette;  // red, green, blue, 0-63 each
};

// Version 5, one plane, run-length encoded, the 256 colours after the pixels.
std::vector<uint8_t> encode_pcx(const PictureSource& picture);

// Colour type 3 (palette), 8 bits, no filter, no interlace; empty when
// memory is short for the compression.
std::vector<uint8_t> encode_png(const PictureSource& picture);

}  // namespace torvex
