/*
 * Checks a set of images already in memory and passes it to the machine, in the same order and
 * with the same reports and codes as a load from a folder. It stops at the first image that did
 * not come or is too short.
 */
#include "services/session/rom_given.hpp"

#include <algorithm>

#include "services/session/start_up_codes.hpp"

namespace torvex {

namespace {

// An image refused as too large shares the code of a damaged one; the report is what tells them
// apart.
int outcome_code(RomFileOutcome outcome) {
    switch (outcome) {
        case RomFileOutcome::Missing: return ROM_NOT_FOUND;
        case RomFileOutcome::TooShort: return ROM_TOO_SHORT;
        case RomFileOutcome::TooLarge:
        case RomFileOutcome::Damaged: return ROM_DAMAGED;
        case RomFileOutcome::Read: break;
    }
    return 0;
}

}  // namespace

int load_given_rom_set(const GivenRomSet& given, RomFileReporter report) {
    torvex::unload_rom_set();
    torvex::RomSetBytes bytes{};
    for (std::size_t i = 0; i < torvex::ROM_FILES; ++i) {
        const GivenRom& rom = given[i];
        const char* name = torvex::rom_name(i);
        if (rom.outcome != RomFileOutcome::Read) {
            report({name, rom.outcome, rom.outcome == RomFileOutcome::TooLarge ? rom.size : 0, {}});
            return outcome_code(rom.outcome);
        }
        // These spans borrow the caller's vectors, so the given set must stay unchanged until
        // load_rom_set returns. Longer images are cut to ROM_BYTES_MOST.
        bytes[i] = {rom.bytes.data(), std::min(rom.bytes.size(), torvex::ROM_BYTES_MOST)};
        if (!torvex::rom_size_usable(i, bytes[i].size())) {
            report({name, RomFileOutcome::TooShort, bytes[i].size(), bytes[i]});
            return ROM_TOO_SHORT;
        }
        report({name, RomFileOutcome::Read, bytes[i].size(), bytes[i]});
    }
    return torvex::load_rom_set(bytes).load == torvex::RomSetLoad::Loaded ? 0 : OUT_OF_MEMORY;
}

}  // namespace torvex
