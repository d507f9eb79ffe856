// The display palette, rebuilt from the game's palette RAM on every drawn
// frame: 128 colour words, low byte first, 5-bit guns doubled to the
// display's 6 bits; entry 255 white.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvex {

constexpr uint32_t PALETTE_RAM = 0x0C00;
constexpr int PALETTE_RAM_COLOURS = 128;
constexpr int PALETTE_ENTRIES = 256;
constexpr int READOUT_COLOUR = 255;
constexpr uint8_t WHITE_GUN = 63;

// One display palette entry: red, green and blue, 6-bit guns, as an 8-bit
// display takes them (the window's graphics library lays its own out so).
struct PaletteEntry {
    uint8_t r, g, b, filler;
};
using DisplayPalette = std::array<PaletteEntry, PALETTE_ENTRIES>;

// A 6-bit gun as 8 bits, rounded: a reader that drops the low two bits gets
// the gun back. The pictures' palettes and every other 8-bit view of the
// screen use it.
inline uint8_t eight_bit_gun(uint8_t gun) { return static_cast<uint8_t>((gun * 255 + 31) / 63); }

// The palette of the last drawn frame, which the front end shows it with;
// before the first, black but for entry 255.
extern DisplayPalette display_palette;

// Converts the palette RAM of a memory image into entries 0-127 and sets
// entry 255 white; entries 128-254 stay as they are.
void convert_palette_ram(const uint8_t* image, DisplayPalette& palette);

// Converts the palette RAM of mem into display_palette.
void update_palette();

}  // namespace torvex
