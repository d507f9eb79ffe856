/*
 * Loads a ROM set out of a .zip through libzip, in memory. For each ROM in order read_rom finds
 * the member, checks its declared size, inflates it into a heap buffer and reports the outcome.
 * The buffers stay in one ReadMembers until load_rom_set has been called with all of them, which
 * happens only when no file had a fault.
 */
#include "services/session/rom_zip.hpp"

#include <zip.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/torvex.hpp"
#include "services/session/rom_names.hpp"

namespace torvex {

namespace {

// The member holding ROM INDEX, or -1.
zip_int64_t find_member(zip_t* archive, int index) {
    const zip_int64_t members = zip_get_num_entries(archive, 0);
    // When two members match the same ROM, the first in the archive's order is taken.
    for (zip_int64_t i = 0; i < members; ++i) {
        const char* member = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (member != nullptr && rom_index_in_set(member) == index) return i;
    }
    return -1;
}

// Owns the buffers, so that leaving the loop early frees them too. A slot not reached is null,
// which free accepts.
struct ReadMembers {
    std::array<uint8_t*, torvex::ROM_FILES> buffers{};
    torvex::RomSetBytes bytes{};

    ~ReadMembers() {
        for (uint8_t* buffer : buffers) std::free(buffer);
    }
};

// Reads the member into a buffer of the ROM's size and one byte more, so
// that data inflating past the size they declare are caught without being
// read further. The bytes read, or -1 when the member is damaged.
zip_int64_t read_member(zip_t* archive, zip_uint64_t index, uint8_t* buffer) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) return -1;
    zip_int64_t total = 0;
    // The loop runs until a read returns 0, because libzip compares the CRC only at the end of the
    // data. A member of exactly 65536 bytes therefore gets one more read, of 1 byte, giving 0 or
    // the CRC error. Data that go on bring the total to 65537, which fills the buffer and ends the
    // loop.
    while (total <= static_cast<zip_int64_t>(torvex::ROM_BYTES_MOST)) {
        const zip_int64_t got =
            zip_fread(file, buffer + total, torvex::ROM_BYTES_MOST + 1 - static_cast<zip_uint64_t>(total));
        if (got < 0) total = -1;
        if (got <= 0) break;
        total += got;
    }
    zip_fclose(file);
    return total;
}

int read_rom(zip_t* archive, std::size_t i, ReadMembers& read, RomFileReporter report) {
    const char* name = torvex::rom_name(i);
    const zip_int64_t index = find_member(archive, static_cast<int>(i));
    zip_stat_t stat;
    // libzip marks in valid which fields it filled in; without a size there is nothing to check
    // the data against, so the member counts as missing.
    if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        report({name, RomFileOutcome::Missing, 0, {}});
        return ROM_NOT_FOUND;
    }
    if (stat.size > torvex::ROM_BYTES_MOST) {
        report({name, RomFileOutcome::TooLarge, static_cast<std::size_t>(stat.size), {}});
        return ROM_DAMAGED;
    }
    read.buffers[i] = static_cast<uint8_t*>(std::malloc(torvex::ROM_BYTES_MOST + 1));
    if (read.buffers[i] == nullptr) return OUT_OF_MEMORY;
    const zip_int64_t size = read_member(archive, static_cast<zip_uint64_t>(index), read.buffers[i]);
    // The negative result is tested first, as the cast would turn it into a huge size. Data
    // shorter than declared are as damaged as longer ones.
    if (size < 0 || static_cast<zip_uint64_t>(size) != stat.size) {
        report({name, RomFileOutcome::Damaged, static_cast<std::size_t>(stat.size), {}});
        return ROM_DAMAGED;
    }
    read.bytes[i] = {read.buffers[i], static_cast<std::size_t>(size)};
    if (!torvex::rom_size_usable(i, static_cast<std::size_t>(size))) {
        report({name, RomFileOutcome::TooShort, static_cast<std::size_t>(size), read.bytes[i]});
        return ROM_TOO_SHORT;
    }
    report({name, RomFileOutcome::Read, static_cast<std::size_t>(size), read.bytes[i]});
    return 0;
}

}  // namespace

// The file system's own look at the path's kind, on Windows as on POSIX.
bool is_rom_zip(const std::string& path) {
    std::error_code error;
    return names_zip(path) && std::filesystem::is_regular_file(path, error);
}

int load_rom_zip(const std::string& path, RomFileReporter report, RomSetRead how) {
    // Unloading comes before anything can fail, so that each failing return below leaves no set
    // loaded.
    torvex::unload_rom_set();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) return error == ZIP_ER_NOENT || error == ZIP_ER_OPEN ? ROM_NOT_FOUND : ROM_NOT_A_ZIP;
    int code = 0;
    {
        ReadMembers read;
        for (std::size_t i = 0; i < torvex::ROM_FILES; ++i) {
            const int read_code = read_rom(archive, i, read, report);
            // Keeps the first fault: reading EveryFile with the third file missing and the seventh
            // damaged, both are reported and ROM_NOT_FOUND is returned. Running out of memory ends
            // the loop in either mode.
            if (code == 0) code = read_code;
            if (read_code == OUT_OF_MEMORY || (code != 0 && how == RomSetRead::ToFirstFault)) break;
        }
        if (code == 0 && torvex::load_rom_set(read.bytes).load != torvex::RomSetLoad::Loaded) code = OUT_OF_MEMORY;
    }
    zip_discard(archive);
    return code;
}

}  // namespace torvex
