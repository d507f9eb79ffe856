/*
 * Checks a ROM set by loading it in full, listing each file with its size or fault as the loader
 * reports it. A good set ends with its overall CRC, a bad one with the error message; the machine
 * is then shut down again, as the load was only for the check.
 */
#include "services/session/rom_set_check.hpp"

#include <zlib.h>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "services/session/messages.hpp"
#include "services/session/rom_set_read.hpp"
#include "services/session/start_up.hpp"

namespace torvex {

namespace {

// RomFileReporter is a plain function pointer with no room for a context, so the stream reaches
// list_rom_file through this variable, set before each read.
std::FILE* listing = stdout;

uint32_t crc_of(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

void list_rom_file(const RomFileReport& report) {
    switch (report.outcome) {
        case RomFileOutcome::Read:
            std::fprintf(listing, TEXT_CHECK_FILE, report.name, report.size, unsigned{crc_of(report.bytes)});
            break;
        case RomFileOutcome::Missing:
            std::fprintf(listing, TEXT_CHECK_MISSING, report.name);
            break;
        case RomFileOutcome::TooShort:
            std::fprintf(listing, TEXT_CHECK_TOO_SHORT, report.name, report.size, unsigned{crc_of(report.bytes)},
                         torvex::ROM_BYTES_MOST);
            break;
        case RomFileOutcome::TooLarge:
            std::fprintf(listing, TEXT_CHECK_TOO_LARGE, report.name, report.size, torvex::ROM_BYTES_MOST);
            break;
        case RomFileOutcome::Damaged:
            std::fprintf(listing, TEXT_CHECK_DAMAGED, report.name, report.size);
            break;
    }
}

}  // namespace

int check_rom_set(const std::string& set, std::FILE* out, std::FILE* errors) {
    // Leaves failures_told with this check's failures only.
    forget_failures();
    listing = out;
    const int code = read_rom_set(set, list_rom_file, RomSetRead::EveryFile);
    if (code == 0) {
        // The CRC is that of the loaded set, so it is read before end_machine.
        std::fprintf(out, TEXT_CHECK_SET_CRC, unsigned{torvex::loaded_set_crc()});
        end_machine();
    } else {
        print_error(code, out);
        if (code == ROM_NOT_FOUND) tell_place_searched(set, errors);
    }
    // ferror also catches a write that failed earlier, when the last flush succeeds; a listing not
    // fully written makes the check fail even for a good set.
    const bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
    std::fflush(errors);
    return code == 0 && written ? 0 : START_UP_FAILED;
}

}  // namespace torvex
