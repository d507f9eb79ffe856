/*
 * Backs the drawn graphics with two arrays sized once for every tile, so a tile number is a direct
 * index, which nothing here checks. A later store() replaces both the pixels and the recorded
 * source line.
 */
#include "tools/boardtest/graphics_set.hpp"

namespace boardtest {

std::string describe(const SourceLine& where) { return where.file + ":" + std::to_string(where.line); }

int tile_count(TileSet set) { return set == TileSet::Tiles ? TILE_SET_COUNT : SPRITE_SET_COUNT; }

GraphicsSet::GraphicsSet() : tiles_(TILE_SET_COUNT), sprites_(SPRITE_SET_COUNT) {}

const TilePixels& GraphicsSet::tile(TileSet set, int n) const { return entries(set)[n].pixels; }

const std::optional<SourceLine>& GraphicsSet::written_by(TileSet set, int n) const { return entries(set)[n].written_by; }

void GraphicsSet::store(TileSet set, int n, const TilePixels& pixels, const SourceLine& from) {
    entries(set)[n] = Entry{pixels, from};
}

}  // namespace boardtest
