// A rectangle of pens drawn upright in the graphics source, row by row, and
// the 8 x 8 tiles cut out of it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/boardtest/tile_pixels.hpp"

namespace boardtest {

struct PenArt {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pens;  // pen of column x, row y at width * y + x

    uint8_t at(int x, int y) const { return pens[width * y + x]; }
};

// The tile whose top-left corner is column `left`, row `top` of the art.
inline TilePixels cut_tile(const PenArt& art, int left, int top) {
    TilePixels tile{};
    for (int y = 0; y < TILE_SIDE; ++y) {
        for (int x = 0; x < TILE_SIDE; ++x) pixel_at(tile, x, y) = art.at(left + x, top + y);
    }
    return tile;
}

}  // namespace boardtest
