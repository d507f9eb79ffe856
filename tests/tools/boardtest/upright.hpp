// The tests' own reading of the board-test graphics, written from the
// board's rules: ROM tiles turned a quarter turn clockwise, and sprites put
// together from their tiles as the board places them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/boardtest/graphics_set.hpp"
#include "tools/boardtest/rom_layout.hpp"

namespace boardtest_test {

// A picture as the sources draw it: one string per row, '.' for pen 0 and
// 1-9, A-F for pens 1-15.
using ArtRows = std::vector<std::string>;

using TileReader = std::function<ArtRows(int n)>;

// Tile n of the tile set (T-4 on) or of the sprite set (T-11 on), decoded.
ArtRows rom_tile(const boardtest::RomSet& roms, boardtest::TileSet set, int n);

ArtRows set_tile(const boardtest::GraphicsSet& graphics, boardtest::TileSet set, int n);

// The sprite of `side` pixels whose first tile is `first`, as it stands on
// the screen unmirrored.
ArtRows assemble_sprite(const TileReader& tile, int first, int side);

ArtRows mirrored(const ArtRows& art);

}  // namespace boardtest_test
