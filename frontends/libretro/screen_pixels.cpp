#include "frontends/libretro/screen_pixels.hpp"

#include <array>

#include "services/pictures/picture_encoding.hpp"

namespace libretro_core {

using namespace torvex;

uint32_t xrgb8888(const PaletteEntry& entry) {
    return uint32_t{eight_bit_gun(entry.r)} << 16 | uint32_t{eight_bit_gun(entry.g)} << 8 | eight_bit_gun(entry.b);
}

void screen_to_xrgb8888(const Surface& screen, int width, int height, const DisplayPalette& palette, uint32_t* out) {
    std::array<uint32_t, PALETTE_ENTRIES> colours;
    for (int i = 0; i < PALETTE_ENTRIES; ++i) colours[i] = xrgb8888(palette[i]);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = screen.pixels + screen.pitch * y;
        for (int x = 0; x < width; ++x) *out++ = colours[row[x]];
    }
}

}  // namespace libretro_core
