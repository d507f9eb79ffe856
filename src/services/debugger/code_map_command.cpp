/*
 * Runs the cdl command by splitting its one argument into a word and a file path. The word picks a
 * call into the trace service, which holds the map. A save or a load then prints its success here,
 * while report_file prints the failures.
 */
#include "services/debugger/code_map_command.hpp"

#include <cstddef>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "services/trace/code_map.hpp"

namespace torvex {

namespace debugger {

namespace {

// The counts of addresses with each bit of the map.
void show_state(std::FILE* out) {
    std::size_t counts[4] = {};
    for (const uint8_t bits : trace::code_map()) {
        // A byte can count more than once: 0b0101 adds one to counts[0] and one to counts[2].
        for (int bit = 0; bit < 4; ++bit) counts[bit] += (bits >> bit) & 1;
    }
    std::fprintf(out, TEXT_DEBUG_CDL_STATE, trace::code_map_running() ? TEXT_DEBUG_CDL_ON : TEXT_DEBUG_CDL_OFF,
                 counts[0], counts[1], counts[2], counts[3]);
}

// A file that is no map, or cannot be read or written: the error.
void report_file(trace::MapFile outcome, const std::string& path, std::FILE* out) {
    const std::string shown = escaped(path);
    switch (outcome) {
        // Silent, as cdl_command has by then printed its own line for a success.
        case trace::MapFile::Done: break;
        case trace::MapFile::NotAMap: std::fprintf(out, TEXT_DEBUG_CDL_NOT_A_MAP, shown.c_str()); break;
        case trace::MapFile::Unreadable: std::fprintf(out, TEXT_DEBUG_CANNOT_READ, shown.c_str()); break;
        case trace::MapFile::Unwritable: std::fprintf(out, TEXT_DEBUG_CANNOT_WRITE, shown.c_str()); break;
    }
}

}  // namespace

CommandOutcome cdl_command(const std::vector<std::string>& arguments, std::FILE* out) {
    const std::string argument = arguments.empty() ? "" : arguments[0];
    const std::size_t word_end = argument.find_first_of(" \t");
    const std::string word = argument.substr(0, word_end);
    std::string path = word_end == std::string::npos ? "" : argument.substr(word_end);
    // Takes off the blanks between word and path but keeps those inside, so "save my map" has the
    // path "my map". With no path the search finds nothing and an empty string stays empty.
    path.erase(0, path.find_first_not_of(" \t"));
    // A bare cdl only shows the state. A path after on or off fails this test and ends at the
    // usage.
    if (word.empty() || ((word == "on" || word == "off") && path.empty())) {
        if (word == "on") trace::start_code_map();
        if (word == "off") trace::stop_code_map();
        show_state(out);
    } else if (word == "save" && !path.empty()) {
        const trace::MapFile saved = trace::save_code_map(path);
        if (saved == trace::MapFile::Done) std::fprintf(out, TEXT_DEBUG_CDL_SAVED, escaped(path).c_str());
        report_file(saved, path, out);
    } else if (word == "load" && !path.empty()) {
        const trace::MapFile loaded = trace::load_code_map(path);
        if (loaded == trace::MapFile::Done) std::fprintf(out, TEXT_DEBUG_CDL_LOADED, escaped(path).c_str());
        report_file(loaded, path, out);
    } else {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, TEXT_DEBUG_CDL_USAGE);
    }
    return CommandOutcome::Stay;
}

}  // namespace debugger

}  // namespace torvex
