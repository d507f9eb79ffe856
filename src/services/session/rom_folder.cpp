/*
 * Loads a ROM set from a folder in two stages: the files are read in turn into temporary buffers,
 * and only a set without fault is handed to the machine. ReadImages owns the buffers and frees
 * them on each way out of load_rom_folder.
 */
#include "services/session/rom_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "common/folder_lookup.hpp"
#include "common/regular_file.hpp"
#include "core/torvex.hpp"

namespace torvex {

namespace {

bool directory_usable(const std::string& directory) {
    struct stat info;
    // On a directory X_OK asks for the right to search it, without which no file inside could be
    // opened.
    return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(directory.c_str(), X_OK) == 0;
}

// The buffers the files are read into, until the machine has its copies.
struct ReadImages {
    std::array<uint8_t*, torvex::ROM_FILES> buffers{};
    torvex::RomSetBytes bytes{};

    ~ReadImages() {
        // Buffers not reached are still null from the initialisation, and free accepts null.
        for (uint8_t* buffer : buffers) std::free(buffer);
    }
};

// Reads image I; 0 or the error code.
int read_image(const std::string& directory, std::size_t i, ReadImages& read, RomFileReporter report) {
    const char* name = torvex::rom_name(i);
    std::FILE* file = open_regular_file(directory + "/" + name_in_folder(directory, name));
    if (file == nullptr) {
        report({name, RomFileOutcome::Missing, 0, {}});
        return ROM_NOT_FOUND;
    }
    // Stored in the owner at once, so the returns below need not free it.
    read.buffers[i] = static_cast<uint8_t*>(std::malloc(torvex::ROM_BYTES_MOST));
    if (read.buffers[i] == nullptr) {
        std::fclose(file);
        return OUT_OF_MEMORY;
    }
    const std::size_t size = std::fread(read.buffers[i], 1, torvex::ROM_BYTES_MOST, file);
    std::fclose(file);
    // A view into the buffer, not a copy: it holds only as long as ReadImages does.
    read.bytes[i] = {read.buffers[i], size};
    if (!torvex::rom_size_usable(i, size)) {
        report({name, RomFileOutcome::TooShort, size, read.bytes[i]});
        return ROM_TOO_SHORT;
    }
    report({name, RomFileOutcome::Read, size, read.bytes[i]});
    return 0;
}

}  // namespace

int load_rom_folder(const std::string& directory, RomFileReporter report, RomSetRead how) {
    // The old set goes before anything can fail, so a failed load leaves none.
    torvex::unload_rom_set();
    if (!directory_usable(directory)) return ROM_NOT_FOUND;
    ReadImages read;
    int fault = 0;
    for (std::size_t i = 0; i < torvex::ROM_FILES; ++i) {
        const int code = read_image(directory, i, read, report);
        // Only the first fault is kept: reading every file, a missing one followed by a short one
        // returns ROM_NOT_FOUND. Running out of memory ends the loop in either mode.
        if (fault == 0) fault = code;
        if (code == OUT_OF_MEMORY || (fault != 0 && how == RomSetRead::ToFirstFault)) break;
    }
    if (fault != 0) return fault;
    return torvex::load_rom_set(read.bytes).load == torvex::RomSetLoad::Loaded ? 0 : OUT_OF_MEMORY;
}

}  // namespace torvex
