// The eighteen ROM images of the board-test set: the identification text,
// the program and its twelve banks, and the packed tile and sprite sets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/boardtest/graphics_set.hpp"

namespace boardtest {

constexpr int ROM_FILE_COUNT = 18;
constexpr std::size_t ROM_FILE_SIZE = 65536;
constexpr std::size_t PROGRAM_SIZE = 32768;  // the fixed area 0x8000-0xFFFF
constexpr std::size_t BANK_SIZE = 0x2000;
constexpr int BANK_COUNT = 12;
constexpr std::size_t ROM_TILE_SIZE = 32;
constexpr int TILES_PER_ROM = 2048;

using RomImage = std::vector<uint8_t>;
using RomSet = std::array<RomImage, ROM_FILE_COUNT>;  // entry i is file T-(i + 1).ROM

// The 32 ROM bytes of an upright tile: ROM row r holds the tile's column
// 7 - r from top to bottom, two pixels a byte, the upper one in bits 7-4.
std::array<uint8_t, ROM_TILE_SIZE> pack_tile(const TilePixels& tile);

// Bank b's byte at an offset: the bank's signature 0xA0 + b first, its
// complement last, a pattern of its own between.
uint8_t bank_byte(int bank, std::size_t offset);

RomSet lay_out_rom_set(std::span<const uint8_t, PROGRAM_SIZE> program, const GraphicsSet& graphics);

}  // namespace boardtest
