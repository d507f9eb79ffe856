// The upright tiles of the board-test graphics: the tile set shared by the
// three tile layers and the sprite set, each tile remembering the source line
// of the block that wrote it. Tiles nobody wrote stay all pen 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/boardtest/tile_pixels.hpp"

namespace boardtest {

enum class TileSet { Tiles, Sprites };

constexpr int TILE_SET_COUNT = 14336;
constexpr int SPRITE_SET_COUNT = 16384;

// Where a block of the graphics source begins.
struct SourceLine {
    std::string file;
    int line = 0;
};

std::string describe(const SourceLine& where);

int tile_count(TileSet set);

class GraphicsSet {
public:
    GraphicsSet();

    // The tile (all pen 0 if no block wrote it); n must lie inside the set.
    const TilePixels& tile(TileSet set, int n) const;

    // The block that wrote tile n of a set, if any did.
    const std::optional<SourceLine>& written_by(TileSet set, int n) const;

    void store(TileSet set, int n, const TilePixels& pixels, const SourceLine& from);

private:
    struct Entry {
        TilePixels pixels{};
        std::optional<SourceLine> written_by;
    };
    std::vector<Entry>& entries(TileSet set) { return set == TileSet::Tiles ? tiles_ : sprites_; }
    const std::vector<Entry>& entries(TileSet set) const { return set == TileSet::Tiles ? tiles_ : sprites_; }

    std::vector<Entry> tiles_;
    std::vector<Entry> sprites_;
};

}  // namespace boardtest
