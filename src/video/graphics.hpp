// The tile and sprite graphics, unpacked once at start-up from the packed
// ROM images into one byte per pixel and turned a quarter turn clockwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvex {

constexpr std::size_t TILE_SIDE = 8;
constexpr std::size_t DECODED_TILE_BYTES = TILE_SIDE * TILE_SIDE;
constexpr std::size_t PACKED_TILE_BYTES = 32;
constexpr std::size_t TILES_PER_IMAGE = 2048;

constexpr std::size_t FIRST_TILE_IMAGE = 3;    // T-4.ROM
constexpr std::size_t TILE_IMAGE_COUNT = 7;    // T-4.ROM ... T-10.ROM
constexpr std::size_t FIRST_SPRITE_IMAGE = 10;  // T-11.ROM
constexpr std::size_t SPRITE_IMAGE_COUNT = 8;  // T-11.ROM ... T-18.ROM

constexpr std::size_t TILE_COUNT = TILES_PER_IMAGE * TILE_IMAGE_COUNT;
constexpr std::size_t SPRITE_TILE_COUNT = TILES_PER_IMAGE * SPRITE_IMAGE_COUNT;

// Tile k of a set is the 64 bytes from 64 * k, row-major, one pen (0-15) a byte.
extern uint8_t* tile_graphics;
extern uint8_t* sprite_graphics;

// Fills both sets from rom_images. A short image decodes its missing tiles
// as pen 0. False when there is no memory for the sets.
bool decode_graphics();

// Frees both sets; a later decoding allocates them again.
void free_graphics();

}  // namespace torvex
