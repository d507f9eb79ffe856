// How a sprite of 16 x 16 or 32 x 32 pixels is made of consecutive sprite
// tiles t, t + 1, ... as it stands upright on the screen.
#pragma once

#include <vector>

#include "tools/boardtest/pen_art.hpp"

namespace boardtest {

// Number of tiles of a sprite of the given side (16 or 32).
int sprite_tile_count(int side);

// The tiles of a square sprite drawing in tile order: entry i is tile t + i.
std::vector<TilePixels> sprite_tiles(const PenArt& art);

}  // namespace boardtest
