// The ROM set of a folder: the eighteen files found (whatever the case of
// their names), read, and handed to the machine as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "services/session/start_up_codes.hpp"

namespace torvex {

// What the loader tells its caller of a file, as it comes to it.
// TooLarge and Damaged come of a .zip's members only.
enum class RomFileOutcome { Read, Missing, TooShort, TooLarge, Damaged };

struct RomFileReport {
    const char* name;
    RomFileOutcome outcome;
    std::size_t size;  // the bytes read (TooLarge and Damaged: the size the member declares)
    std::span<const uint8_t> bytes;  // those read, for Read and TooShort; valid during the report
};

using RomFileReporter = void (*)(const RomFileReport& report);

// How far a load reads: to the first file at fault, as a start-up does, or
// every file whatever the others, as the check of a set does.
enum class RomSetRead { ToFirstFault, EveryFile };

// Reads the ROM files of the folder in order, at most 64 KB of each,
// reporting each file read, the one missing (or not a regular file) and the
// one too short for the memory map, where the load stops (or, reading
// EveryFile, goes on to the last); an unusable folder stops it before any
// report. A set read whole becomes the machine's (torvex::load_rom_set).
// Returns 0, or the start-up error code of the first fault; on failure no
// set is loaded.
int load_rom_folder(const std::string& directory, RomFileReporter report,
                    RomSetRead how = RomSetRead::ToFirstFault);

}  // namespace torvex
