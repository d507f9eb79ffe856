// An 8 x 8 tile as it stands upright on the screen: pen of column x, row y
// at index 8 * y + x, each pen 0-15.
#pragma once

#include <array>
#include <cstdint>

namespace boardtest {

constexpr int TILE_SIDE = 8;

using TilePixels = std::array<uint8_t, TILE_SIDE * TILE_SIDE>;

inline uint8_t& pixel_at(TilePixels& tile, int x, int y) { return tile[TILE_SIDE * y + x]; }
inline uint8_t pixel_at(const TilePixels& tile, int x, int y) { return tile[TILE_SIDE * y + x]; }

}  // namespace boardtest
