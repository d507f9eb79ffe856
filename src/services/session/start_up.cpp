/*
 * Loads the ROM set and turns the loader's reports on single files into console text. load_machine
 * starts the progress line, gives print_rom_file to the loader as its reporter, and turns the
 * loader's code into 0 or START_UP_FAILED. The reporter is handed no stream, so it writes to the
 * one kept in progress, which start_progress must set before the loader runs.
 */
#include "services/session/start_up.hpp"

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "services/session/messages.hpp"
#include "services/session/rom_set_read.hpp"

namespace torvex {

namespace {

// Set anew by each load and kept after it. Two loads at the same time would write to one stream.
std::FILE* progress = stdout;

// Each line is flushed as it grows: a slow folder shows its dots one by one.
void print_rom_file(const RomFileReport& report) {
    switch (report.outcome) {
        case RomFileOutcome::Read:
            std::fputc('.', progress);
            break;
        case RomFileOutcome::Missing:
            tell_failure(progress, "%s\n", report.name);
            break;
        case RomFileOutcome::TooShort:
            tell_failure(progress, TEXT_ROM_TOO_SHORT, report.name, report.size, torvex::ROM_BYTES_MOST);
            break;
        case RomFileOutcome::TooLarge:
            tell_failure(progress, TEXT_ROM_TOO_LARGE, report.name, report.size, torvex::ROM_BYTES_MOST);
            break;
        case RomFileOutcome::Damaged:
            tell_failure(progress, TEXT_ROM_DAMAGED, report.name);
            break;
    }
    std::fflush(progress);
}

void start_progress(std::FILE* messages) {
    forget_failures();
    progress = messages;
    std::fputs(TEXT_PROGRESS, messages);
    std::fflush(messages);
}

// The message of a load that failed (CODE); false when it did not.
bool tell_load_failure(int code, std::FILE* messages) {
    if (code == 0) return false;
    print_error(code, messages);
    std::fflush(messages);
    return true;
}

}  // namespace

int load_machine(const RomSetPlace& place, std::FILE* messages, std::FILE* errors) {
    start_progress(messages);
    const int code = read_rom_set(place.folder, print_rom_file);
    // The reading mode is left at its default, ToFirstFault, so the progress line ends at the
    // first faulty file.
    if (!tell_load_failure(code, messages)) return 0;
    // Only missing files make the places searched worth naming; for a short or damaged file the
    // set was found.
    if (code == ROM_NOT_FOUND) {
        for (const std::string& folder : place.searched) tell_place_searched(folder, errors);
        std::fflush(errors);
    }
    return START_UP_FAILED;
}

int load_machine(const GivenRomSet& given, std::FILE* messages) {
    start_progress(messages);
    return tell_load_failure(load_given_rom_set(given, print_rom_file), messages) ? START_UP_FAILED : 0;
}

// named_rom_set gives a place with this one folder as searched, so a failure names no other.
int load_machine(const std::string& rom_folder, std::FILE* messages, std::FILE* errors) {
    return load_machine(named_rom_set(rom_folder), messages, errors);
}

void reset_machine() { torvex::start_machine(); }

void end_machine() { torvex::unload_rom_set(); }
}  // namespace torvex
