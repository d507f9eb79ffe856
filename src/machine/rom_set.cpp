/*
 * Lays the loaded images out as the processor sees them and releases them again. map_roms copies
 * the fixed area and bank 0 into mem but only points bank_table into the images, so they must stay
 * allocated until free_roms. PROGRAM_ROM and BANK_ROM must be loaded in full first.
 */
#include "machine/rom_set.hpp"

#include <cstdlib>
#include <cstring>

#include "cpu/state.hpp"
#include "machine/bank.hpp"

namespace torvex {

const char rom_file_names[ROM_COUNT][ROM_NAME_FIELD] = {
    "T-1.ROM",  "T-2.ROM",  "T-3.ROM",  "T-4.ROM",  "T-5.ROM",  "T-6.ROM",
    "T-7.ROM",  "T-8.ROM",  "T-9.ROM",  "T-10.ROM", "T-11.ROM", "T-12.ROM",
    "T-13.ROM", "T-14.ROM", "T-15.ROM", "T-16.ROM", "T-17.ROM", "T-18.ROM",
};

RomImages rom_images;

namespace {

constexpr uint32_t FIXED_AREA = 0x8000;
constexpr uint8_t PATCHED_800A = 0x63;
constexpr uint8_t PATCHED_800B = 0xE7;

}  // namespace

void map_roms() {
    std::memset(mem, 0xFF, ADDRESS_SPACE);
    const uint8_t* program = rom_images[PROGRAM_ROM].data;
    const uint8_t* banks = rom_images[BANK_ROM].data;
    std::memcpy(&mem[FIXED_AREA], program + FIXED_AREA, ADDRESS_SPACE - FIXED_AREA);
    for (uint32_t bank = 0; bank < 8; ++bank) bank_table[bank] = banks + bank * BANK_SIZE;
    // Bank 8 starts at offset 0 of the program image and bank 11 ends at 0x7FFF, just below the
    // fixed area.
    for (uint32_t bank = 8; bank < BANK_COUNT; ++bank) bank_table[bank] = program + (bank - 8) * BANK_SIZE;
    std::memcpy(&mem[BANK_WINDOW], bank_table[0], BANK_SIZE);
    // Written after the copy, which would overwrite them; the image keeps its own bytes.
    mem[0x800A] = PATCHED_800A;
    mem[0x800B] = PATCHED_800B;
}

void free_roms() {
    for (RomImage& image : rom_images) {
        std::free(image.data);
        image = RomImage{};
    }
    bank_reset();
}

}  // namespace torvex
