/*
 * Builds all images in memory, zero-filled, then copies each part to its fixed place. Unassigned
 * space stays zero. The parts don't overlap, so their order is free.
 */
#include "tools/boardtest/rom_layout.hpp"

#include <algorithm>
#include <string_view>

namespace boardtest {

namespace {

constexpr std::string_view IDENTIFICATION = "TORVEX BOARD TEST ROM SET\n";
constexpr int FIRST_TILE_FILE = 3;    // T-4.ROM
constexpr int FIRST_SPRITE_FILE = 10;  // T-11.ROM
constexpr int PROGRAM_FILE = 1;       // T-2.ROM: banks 8-11, then the program
constexpr int BANK_FILE = 2;          // T-3.ROM: banks 0-7

// Banks 0-7 fill one file; banks 8-11 take the lower 32,768 bytes of the program's file. Bank 9
// starts there at 0x2000.
uint8_t* bank_start(RomSet& roms, int bank) {
    return bank < 8 ? roms[BANK_FILE].data() + bank * BANK_SIZE : roms[PROGRAM_FILE].data() + (bank - 8) * BANK_SIZE;
}

// Tile 5000 lands in the third file of its set (5000 / 2048 = 2), at byte 904 * 32 = 28928.
void pack_set(RomSet& roms, int first_file, TileSet set, const GraphicsSet& graphics) {
    for (int n = 0; n < tile_count(set); ++n) {
        const auto bytes = pack_tile(graphics.tile(set, n));
        std::copy(bytes.begin(), bytes.end(),
                  roms[first_file + n / TILES_PER_ROM].begin() + (n % TILES_PER_ROM) * ROM_TILE_SIZE);
    }
}

}  // namespace

std::array<uint8_t, ROM_TILE_SIZE> pack_tile(const TilePixels& tile) {
    std::array<uint8_t, ROM_TILE_SIZE> bytes{};
    for (int r = 0; r < TILE_SIDE; ++r) {
        for (int p = 0; p < TILE_SIDE; ++p) {
            // For r = 1, p = 3 this reads column 6, row 3, and puts it in the low half of byte 5.
            const uint8_t pen = pixel_at(tile, TILE_SIDE - 1 - r, p);
            bytes[4 * r + p / 2] |= p % 2 == 0 ? pen << 4 : pen;
        }
    }
    return bytes;
}

// Bank 2 begins with 0xA2 and ends with 0x5D; at offset 100 it holds 726 mod 256 = 214.
uint8_t bank_byte(int bank, std::size_t offset) {
    const uint8_t signature = static_cast<uint8_t>(0xA0 + bank);
    if (offset == 0) return signature;
    if (offset == BANK_SIZE - 1) return signature ^ 0xFF;
    return static_cast<uint8_t>(offset * 7 + bank * 13);
}

RomSet lay_out_rom_set(std::span<const uint8_t, PROGRAM_SIZE> program, const GraphicsSet& graphics) {
    RomSet roms;
    for (RomImage& image : roms) image.assign(ROM_FILE_SIZE, 0);
    std::copy(IDENTIFICATION.begin(), IDENTIFICATION.end(), roms[0].begin());
    // The program takes the upper half, right behind bank 11.
    std::copy(program.begin(), program.end(), roms[PROGRAM_FILE].begin() + (ROM_FILE_SIZE - PROGRAM_SIZE));
    for (int bank = 0; bank < BANK_COUNT; ++bank) {
        uint8_t* start = bank_start(roms, bank);
        for (std::size_t offset = 0; offset < BANK_SIZE; ++offset) start[offset] = bank_byte(bank, offset);
    }
    pack_set(roms, FIRST_TILE_FILE, TileSet::Tiles, graphics);
    pack_set(roms, FIRST_SPRITE_FILE, TileSet::Sprites, graphics);
    return roms;
}

}  // namespace boardtest
