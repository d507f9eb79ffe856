// The display palette, rebuilt from the game's palette RAM on every drawn
// frame: 128 colour words, low byte first, 5-bit guns doubled to the
// display's 6 bits; entry 255 white.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint32_t PALETTE_RAM = 0x0C00;
constexpr int PALETTE_RAM_COLOURS = 128;
constexpr int PALETTE_ENTRIES = 256;
constexpr int READOUT_COLOUR = 255;
constexpr uint8_t WHITE_GUN = 63;

// One display palette entry as the library holds it: 6-bit guns.
struct PaletteEntry {
    uint8_t r, g, b, filler;
};
using DisplayPalette = std::array<PaletteEntry, PALETTE_ENTRIES>;

// The palette of the last drawn frame, as loaded into the display.
extern DisplayPalette display_palette;

// Converts the palette RAM of a memory image into entries 0-127 and sets
// entry 255 white; entries 128-254 stay as they are.
void convert_palette_ram(const uint8_t* image, DisplayPalette& palette);

// Whether a load waits for the display's refresh: the program's only pacing
// at its own speed. True at start.
extern bool palette_waits_for_refresh;

// Converts the palette RAM of mem and loads the whole palette into the display.
void update_palette();
