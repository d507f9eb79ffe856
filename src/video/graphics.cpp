#include "video/graphics.hpp"

#include <cstdlib>
#include <cstring>

#include "machine/rom_set.hpp"

namespace torvex {

uint8_t* tile_graphics = nullptr;
uint8_t* sprite_graphics = nullptr;

namespace {

// ROM byte c of ROM row r holds pixels 2c and 2c + 1 of that row, high
// nibble first; the turn puts ROM row r in decoded column 7 - r and pixel p
// in decoded row p.
void decode_images(uint8_t* set, std::size_t first_image, std::size_t count) {
    std::memset(set, 0, count * TILES_PER_IMAGE * DECODED_TILE_BYTES);
    for (std::size_t i = 0; i < count; ++i) {
        const RomImage& image = rom_images[first_image + i];
        const std::size_t size = image.size < ROM_IMAGE_LIMIT ? image.size : ROM_IMAGE_LIMIT;
        uint8_t* image_tiles = set + i * TILES_PER_IMAGE * DECODED_TILE_BYTES;
        for (std::size_t offset = 0; offset < size; ++offset) {
            const std::size_t tile = offset / PACKED_TILE_BYTES;
            const std::size_t row = offset % PACKED_TILE_BYTES / 4;
            const std::size_t c = offset % 4;
            uint8_t* column = image_tiles + tile * DECODED_TILE_BYTES + (7 - row);
            const uint8_t b = image.data[offset];
            column[TILE_SIDE * (2 * c)] = b >> 4;
            column[TILE_SIDE * (2 * c + 1)] = b & 0x0F;
        }
    }
}

// The sets are allocated once; a second decoding reuses them.
bool allocate_set(uint8_t*& set, std::size_t tiles) {
    if (set == nullptr) set = static_cast<uint8_t*>(std::malloc(tiles * DECODED_TILE_BYTES));
    return set != nullptr;
}

}  // namespace

bool decode_graphics() {
    if (!allocate_set(tile_graphics, TILE_COUNT) || !allocate_set(sprite_graphics, SPRITE_TILE_COUNT)) return false;
    decode_images(tile_graphics, FIRST_TILE_IMAGE, TILE_IMAGE_COUNT);
    decode_images(sprite_graphics, FIRST_SPRITE_IMAGE, SPRITE_IMAGE_COUNT);
    return true;
}

void free_graphics() {
    std::free(tile_graphics);
    std::free(sprite_graphics);
    tile_graphics = nullptr;
    sprite_graphics = nullptr;
}

}  // namespace torvex
