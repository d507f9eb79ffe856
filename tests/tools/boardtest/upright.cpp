#include "tools/boardtest/upright.hpp"

#include <algorithm>

namespace boardtest_test {

using boardtest::GraphicsSet;
using boardtest::RomImage;
using boardtest::RomSet;
using boardtest::TileSet;

namespace {

const std::string PENS = ".123456789ABCDEF";

struct Corner {
    int x;
    int y;
};

// A 16 x 16 sprite with anchor x: cell of tile t + i, from the area's left.
const Corner CELLS_16[4] = {{8, 0}, {8, 8}, {0, 0}, {0, 8}};
// A 32 x 32 sprite, whose area starts 16 left of its anchor: anchor of the
// group of tiles t + 4g ... t + 4g + 3, from the area's left.
const Corner GROUPS_32[4] = {{16, 0}, {16, 16}, {0, 0}, {0, 16}};

void place(ArtRows& art, const ArtRows& tile, Corner at) {
    for (int y = 0; y < 8; ++y) art[at.y + y].replace(at.x, 8, tile[y]);
}

}  // namespace

ArtRows rom_tile(const RomSet& roms, TileSet set, int n) {
    const RomImage& rom = roms[(set == TileSet::Tiles ? 3 : 10) + n / 2048];
    const std::size_t base = 32 * static_cast<std::size_t>(n % 2048);
    ArtRows art(8, std::string(8, '?'));
    for (int r = 0; r < 8; ++r) {
        for (int p = 0; p < 8; ++p) {
            const uint8_t byte = rom[base + 4 * r + p / 2];
            art[p][7 - r] = PENS[p % 2 == 0 ? byte >> 4 : byte & 0x0F];
        }
    }
    return art;
}

ArtRows set_tile(const GraphicsSet& graphics, TileSet set, int n) {
    ArtRows art(8, std::string(8, '?'));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) art[y][x] = PENS[graphics.tile(set, n)[8 * y + x] & 0x0F];
    }
    return art;
}

ArtRows assemble_sprite(const TileReader& tile, int first, int side) {
    ArtRows art(side, std::string(side, '?'));
    const int groups = side == 32 ? 4 : 1;
    for (int g = 0; g < groups; ++g) {
        const Corner group = side == 32 ? GROUPS_32[g] : Corner{0, 0};
        for (int i = 0; i < 4; ++i) {
            place(art, tile(first + 4 * g + i), Corner{group.x + CELLS_16[i].x, group.y + CELLS_16[i].y});
        }
    }
    return art;
}

ArtRows mirrored(const ArtRows& art) {
    ArtRows result = art;
    for (std::string& row : result) std::reverse(row.begin(), row.end());
    return result;
}

}  // namespace boardtest_test
