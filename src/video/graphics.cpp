#include "video/graphics.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/console_texts.hpp"
#include "machine/rom_set.hpp"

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

uint8_t* allocate_set(std::size_t tiles) {
    auto* set = static_cast<uint8_t*>(std::malloc(tiles * DECODED_TILE_BYTES));
    if (set == nullptr) exit_short_of_video_memory();
    return set;
}

}  // namespace

void exit_short_of_video_memory() {
    std::puts(TEXT_NO_GRAPHICS_MEMORY);
    std::exit(1);
}

void decode_graphics() {
    // The sets are allocated once; a second decoding reuses them.
    if (tile_graphics == nullptr) tile_graphics = allocate_set(TILE_COUNT);
    decode_images(tile_graphics, FIRST_TILE_IMAGE, TILE_IMAGE_COUNT);
    if (sprite_graphics == nullptr) sprite_graphics = allocate_set(SPRITE_TILE_COUNT);
    decode_images(sprite_graphics, FIRST_SPRITE_IMAGE, SPRITE_IMAGE_COUNT);
}
