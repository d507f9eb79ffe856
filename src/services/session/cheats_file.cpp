/*
 * Reads a bounded text file whole, then parses it line by line into a local list that joins the
 * cheats in use in one call at the end, or not at all. A faulty line is reported and the walk goes
 * on, so one run tells of each bad line.
 */
#include "services/session/cheats_file.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/read_file.hpp"
#include "services/session/cheats.hpp"

namespace torvex {

namespace {

// The caller passes the path, the line number and the faulty word, in that order, so a new format
// must expect them so. None yields nullptr, so the fault is tested before this is called.
const char* fault_format(CheatFault fault) {
    switch (fault) {
        case CheatFault::None: break;
        case CheatFault::NoValue: return TEXT_CHEATS_NO_VALUE;
        case CheatFault::BadAddress: return TEXT_CHEATS_BAD_ADDRESS;
        case CheatFault::BadValue: return TEXT_CHEATS_BAD_VALUE;
        case CheatFault::NotIf: return TEXT_CHEATS_NOT_IF;
        case CheatFault::NoComparison: return TEXT_CHEATS_NO_COMPARISON;
        case CheatFault::BadOperator: return TEXT_CHEATS_BAD_OPERATOR;
        case CheatFault::ExtraWord: return TEXT_CHEATS_EXTRA_WORD;
        case CheatFault::Empty: return TEXT_CHEATS_EMPTY;
    }
    return nullptr;
}

}  // namespace

bool read_cheats_file(const std::string& path, std::FILE* reports) {
    const std::string shown_path = escaped(path);
    std::string text;
    switch (read_bounded_file(path, LARGEST_CHEATS_FILE, text)) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable:
            std::fprintf(reports, TEXT_CHEATS_UNREADABLE, shown_path.c_str());
            return false;
        case BoundedRead::TooLarge:
            std::fprintf(reports, TEXT_CHEATS_TOO_LARGE, shown_path.c_str(), LARGEST_CHEATS_FILE);
            return false;
    }
    // Line by line, so that each fault is told with its line.
    std::vector<Cheat> read;
    bool usable = true;
    std::string_view rest = text;
    for (long number = 1; !rest.empty(); ++number) {
        // A last line without '\n' makes find return npos, which is cut to the length left:
        // "ab\ncd" gives 2, then 2 again.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const CheatReading line = read_cheat_code(rest.substr(0, end));
        if (line.fault != CheatFault::None) {
            std::fprintf(reports, fault_format(line.fault), shown_path.c_str(), number, excerpt(line.word).c_str());
            usable = false;
        }
        read.insert(read.end(), line.cheats.begin(), line.cheats.end());
        // remove_prefix beyond the view's length is undefined, so the step over the '\n' is
        // capped: for a final "cd", 3 becomes 2.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (usable) add_cheats(read);
    return usable;
}

}  // namespace torvex
