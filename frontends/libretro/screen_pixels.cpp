/*
 * Converts a paletted picture to 32-bit pixels. The 256 palette entries are converted once, so
 * each pixel costs only a lookup.
 */
#include "frontends/libretro/screen_pixels.hpp"

#include <array>

namespace libretro_core {

using namespace torvex;

uint32_t xrgb8888(const torvex::Rgb& colour) {
    // Red 0x12, green 0x34 and blue 0x56 give 0x00123456.
    return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

void picture_to_xrgb8888(const torvex::Picture& picture, uint32_t* out) {
    std::array<uint32_t, 256> colours;
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = xrgb8888(picture.palette[i]);
    for (int y = 0; y < picture.height; ++y) {
        // Source rows are pitch bytes apart, while OUT is filled without gaps and needs width x
        // height entries.
        const uint8_t* row = picture.pixels + picture.pitch * y;
        for (int x = 0; x < picture.width; ++x) *out++ = colours[row[x]];
    }
}

}  // namespace libretro_core
