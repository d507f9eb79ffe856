// What a tilemap attribute byte selects, layer by layer: the first tile of
// its tile bank in tile_graphics and the colour bank of its pixels. Rules
// evaluated at compile time into one 256-entry table per layer.
#pragma once

#include <array>
#include <cstdint>

namespace torvex {

constexpr uint32_t FOREGROUND_FIRST_TILE = 6144;  // also the panel's
constexpr uint8_t BACKGROUND_COLOUR_BANK = 6;
constexpr uint8_t colour_bank_table[4] = {2, 5, 7, 3};

struct TileForm {
    uint16_t first_tile;  // of the tile bank; the code byte is added to it
    uint8_t colour;       // 16 x colour bank, added to every pen
};

constexpr uint32_t attribute_bit(uint8_t byte, int n) { return (byte >> n) & 1u; }

// Tile-bank bits 0-4 are attribute bits 7, 3, 4, 5, 6.
constexpr TileForm background_form(uint8_t attribute) {
    const uint32_t bank = attribute_bit(attribute, 7) | attribute_bit(attribute, 3) << 1 | attribute_bit(attribute, 4) << 2 |
                          attribute_bit(attribute, 5) << 3 | attribute_bit(attribute, 6) << 4;
    return {static_cast<uint16_t>(256 * bank), 16 * BACKGROUND_COLOUR_BANK};
}

// As the background, but tile-bank bit 4 is attribute bit 6 XOR bit 5; the
// colour bank comes from attribute bits 0-1.
constexpr TileForm foreground_form(uint8_t attribute) {
    const uint32_t bank = attribute_bit(attribute, 7) | attribute_bit(attribute, 3) << 1 | attribute_bit(attribute, 4) << 2 |
                          attribute_bit(attribute, 5) << 3 | (attribute_bit(attribute, 6) ^ attribute_bit(attribute, 5)) << 4;
    return {static_cast<uint16_t>(FOREGROUND_FIRST_TILE + 256 * bank),
            static_cast<uint8_t>(16 * colour_bank_table[attribute & 3])};
}

// No tile bank: only the colour bank, from attribute bits 0-1.
constexpr TileForm panel_form(uint8_t attribute) {
    return {static_cast<uint16_t>(FOREGROUND_FIRST_TILE), static_cast<uint8_t>(16 * colour_bank_table[attribute & 3])};
}

using TileFormTable = std::array<TileForm, 256>;

template <TileForm (*RULE)(uint8_t)>
constexpr TileFormTable tile_form_table() {
    TileFormTable table{};
    for (int attribute = 0; attribute < 256; ++attribute) table[attribute] = RULE(static_cast<uint8_t>(attribute));
    return table;
}

}  // namespace torvex
