// The ROM set: the eighteen images, held in memory and laid into the
// processor's address space.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvex {

constexpr std::size_t ROM_COUNT = 18;
constexpr std::size_t ROM_IMAGE_LIMIT = 65536;
constexpr std::size_t ROM_NAME_FIELD = 13;

// Indices of the images the memory map reads.
constexpr std::size_t PROGRAM_ROM = 1;  // T-2.ROM: banks 8-11, then the fixed program area
constexpr std::size_t BANK_ROM = 2;     // T-3.ROM: banks 0-7

extern const char rom_file_names[ROM_COUNT][ROM_NAME_FIELD];

// One image: exactly the bytes read from its file (at most ROM_IMAGE_LIMIT).
struct RomImage {
    uint8_t* data = nullptr;
    std::size_t size = 0;
};

using RomImages = std::array<RomImage, ROM_COUNT>;

extern RomImages rom_images;

// Lays the program area and bank 0 into the memory image.
void map_roms();

// Releases the images and forgets the banks that pointed into them.
void free_roms();

}  // namespace torvex
