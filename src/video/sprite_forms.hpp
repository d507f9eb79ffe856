// What byte 4 of a sprite entry selects: hidden, the size, the mirror and
// the tile-number offset. Evaluated at compile time, one rule per byte value.
#pragma once

#include <cstdint>
#include <span>

namespace torvex {

struct SpriteForm {
    bool hidden;         // bit 0
    bool large;          // bit 3: 32 x 32 instead of 16 x 16
    bool mirrored;       // bits 4 and 5: exactly one of them set
    uint32_t tile_bank;  // bit 6: 4,096 added to the tile number
};

constexpr SpriteForm sprite_form(uint8_t control) {
    const bool bit4 = (control & 0x10) != 0, bit5 = (control & 0x20) != 0;
    return {(control & 0x01) != 0, (control & 0x08) != 0, bit4 != bit5, (control & 0x40) != 0 ? 4096u : 0u};
}

// One 8 x 8 cell of a sprite: its tile (after the sprite's first) and the
// offset of its top-left corner from the anchor (x, y).
struct SpriteCell {
    uint8_t tile;
    int8_t dx, dy;
};

// Tiles t ... t + 3 stand right-top, right-bottom, left-top, left-bottom.
constexpr SpriteCell SMALL_SPRITE_CELLS[4] = {{0, 8, 0}, {1, 8, 8}, {2, 0, 0}, {3, 0, 8}};

// Four groups laid out as small sprites, anchored at (x, y), (x, y + 16),
// (x - 16, y), (x - 16, y + 16).
constexpr SpriteCell LARGE_SPRITE_CELLS[16] = {
    {0, 8, 0},    {1, 8, 8},    {2, 0, 0},     {3, 0, 8},      {4, 8, 16},     {5, 8, 24},
    {6, 0, 16},   {7, 0, 24},   {8, -8, 0},    {9, -8, 8},     {10, -16, 0},   {11, -16, 8},
    {12, -8, 16}, {13, -8, 24}, {14, -16, 16}, {15, -16, 24},
};

constexpr std::span<const SpriteCell> sprite_cells(bool large) {
    return large ? std::span<const SpriteCell>(LARGE_SPRITE_CELLS) : std::span<const SpriteCell>(SMALL_SPRITE_CELLS);
}

// Mirroring reflects the sprite's area left to right: a cell whose left
// column lies dx from the anchor moves to 8 - dx (16 x 16, area x ... x + 15)
// or -8 - dx (32 x 32, area x - 16 ... x + 15), drawn right to left.
constexpr int mirrored_dx(bool large, int dx) { return (large ? -8 : 8) - dx; }

}  // namespace torvex
