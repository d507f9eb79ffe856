// A ROM set handed over as bytes rather than read from a folder or an
// archive here: the files a web page's player chose, or the members of a
// .zip the page read. Each image came with its bytes, or with why it did
// not (missing, too large, damaged), as the readers of folders and
// archives tell it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/torvex.hpp"
#include "services/session/rom_folder.hpp"

namespace torvex {

struct GivenRom {
    RomFileOutcome outcome = RomFileOutcome::Missing;  // Read when the bytes came
    std::vector<uint8_t> bytes;                        // at most ROM_BYTES_MOST
    std::size_t size = 0;                              // TooLarge: the size declared
};

using GivenRomSet = std::array<GivenRom, torvex::ROM_FILES>;

// Reports each image in order as load_rom_folder does, stopping at the first
// missing, refused or too short; a set given whole becomes the machine's.
// Returns 0, or one of the start-up error codes; on failure no set is loaded.
int load_given_rom_set(const GivenRomSet& given, RomFileReporter report);

}  // namespace torvex
