#include "machine/rom_set.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cpu/state.hpp"
#include "machine/bank.hpp"
#include "machine/folder_lookup.hpp"
#include "machine/regular_file.hpp"

namespace torvex {

const char rom_file_names[ROM_COUNT][ROM_NAME_FIELD] = {
    "T-1.ROM",  "T-2.ROM",  "T-3.ROM",  "T-4.ROM",  "T-5.ROM",  "T-6.ROM",
    "T-7.ROM",  "T-8.ROM",  "T-9.ROM",  "T-10.ROM", "T-11.ROM", "T-12.ROM",
    "T-13.ROM", "T-14.ROM", "T-15.ROM", "T-16.ROM", "T-17.ROM", "T-18.ROM",
};

RomImages rom_images;
std::string rom_dir = ".";

namespace {

constexpr uint32_t FIXED_AREA = 0x8000;
constexpr uint8_t PATCHED_800A = 0x63;
constexpr uint8_t PATCHED_800B = 0xE7;

bool directory_usable(const std::string& directory) {
    struct stat info;
    return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(directory.c_str(), X_OK) == 0;
}

// The memory map copies whole 64 KB images out of T-2.ROM and T-3.ROM.
bool long_enough(std::size_t index, const RomImage& image) {
    return (index != PROGRAM_ROM && index != BANK_ROM) || image.size == ROM_IMAGE_LIMIT;
}

}  // namespace

int load_roms(RomImages& images, const std::string& directory, RomFileReporter report) {
    if (!directory_usable(directory)) return ROM_NOT_FOUND;
    for (std::size_t i = 0; i < ROM_COUNT; ++i) {
        const char* name = rom_file_names[i];
        const std::string path = directory + "/" + name_in_folder(directory, name);
        std::FILE* file = open_regular_file(path);
        auto* buffer = static_cast<uint8_t*>(std::malloc(ROM_IMAGE_LIMIT));
        images[i] = RomImage{buffer, 0};
        if (file == nullptr) {
            report({name, RomFileOutcome::Missing, 0});
            return ROM_NOT_FOUND;
        }
        if (buffer == nullptr) {
            std::fclose(file);
            return OUT_OF_MEMORY;
        }
        const std::size_t size = std::fread(buffer, 1, ROM_IMAGE_LIMIT, file);
        std::fclose(file);
        // An empty file keeps a buffer of one byte: it still owns nothing it read.
        auto* resized = static_cast<uint8_t*>(std::realloc(buffer, size > 0 ? size : 1));
        if (resized == nullptr) {
            return ROM_RESIZE_FAILED;
        }
        images[i] = RomImage{resized, size};
        if (!long_enough(i, images[i])) {
            report({name, RomFileOutcome::TooShort, size});
            return ROM_TOO_SHORT;
        }
        report({name, RomFileOutcome::Read, size});
    }
    return 0;
}

void map_roms() {
    std::memset(mem, 0xFF, ADDRESS_SPACE);
    const uint8_t* program = rom_images[PROGRAM_ROM].data;
    const uint8_t* banks = rom_images[BANK_ROM].data;
    std::memcpy(&mem[FIXED_AREA], program + FIXED_AREA, ADDRESS_SPACE - FIXED_AREA);
    for (uint32_t bank = 0; bank < 8; ++bank) bank_table[bank] = banks + bank * BANK_SIZE;
    for (uint32_t bank = 8; bank < BANK_COUNT; ++bank) bank_table[bank] = program + (bank - 8) * BANK_SIZE;
    std::memcpy(&mem[BANK_WINDOW], bank_table[0], BANK_SIZE);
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
