#include "tools/boardtest/sprite_layout.hpp"

#include <array>

namespace boardtest {

namespace {

struct Offset {
    int x;
    int y;
};

// A 16 x 16 sprite holds its four tiles in this order: top right, bottom
// right, top left, bottom left. A 32 x 32 sprite orders its four 16 x 16
// groups the same way, at twice the distance.
constexpr std::array<Offset, 4> QUARTER_ORDER{{{8, 0}, {8, 8}, {0, 0}, {0, 8}}};

}  // namespace

int sprite_tile_count(int side) { return side == 32 ? 16 : 4; }

std::vector<TilePixels> sprite_tiles(const PenArt& art) {
    std::vector<TilePixels> tiles;
    const int groups = sprite_tile_count(art.width) / 4;
    for (int g = 0; g < groups; ++g) {
        const Offset group = groups == 1 ? Offset{0, 0} : Offset{2 * QUARTER_ORDER[g].x, 2 * QUARTER_ORDER[g].y};
        for (const Offset& cell : QUARTER_ORDER) tiles.push_back(cut_tile(art, group.x + cell.x, group.y + cell.y));
    }
    return tiles;
}

}  // namespace boardtest
