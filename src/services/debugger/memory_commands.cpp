/*
 * Console commands that parse their arguments, act on the machine's memory through mem and report
 * to the stream they are handed. When an argument is missing or bad, a command returns Stay before
 * it touches memory or the search. Addresses and lengths go through one helper, so the loops and
 * copies after it index mem without checks of their own. For searches this code only parses and
 * prints: the candidates and their undo history live in the memory search module, and a search
 * must be started before it can be narrowed, listed or undone.
 */
#include "services/debugger/memory_commands.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/read_file.hpp"
#include "common/replace_file.hpp"
#include "cpu/state.hpp"
#include "services/debugger/memory_search.hpp"

namespace torvex {

namespace debugger {

namespace {

constexpr long WHOLE_MEMORY = 0x10000;
// The survivors a search lists; a count tells of the rest.
constexpr std::size_t MOST_SEARCH_LISTED = 20;

// The length is wider than the start because the whole of memory is a valid range, and 0x10000
// doesn't fit in 16 bits.
struct Range {
    uint16_t start = 0;
    long length = 0;
};

std::span<const uint8_t> memory() { return {mem, WHOLE_MEMORY}; }

// ADDR and LEN of ARGUMENTS from AT on, LEN the rest of memory at most
// (FALLBACK when not given).
std::optional<Range> range_of(const Arguments& arguments, std::size_t at, long fallback, std::FILE* out) {
    // The length is looked at only once the address has parsed, and argument_fits then judges the
    // two together. The helpers are handed OUT for their messages, so a caller that gets nothing
    // back just returns.
    const auto start = argument_address(arguments[at], out);
    if (!start) return std::nullopt;
    const auto length = argument_count(arguments, at + 1, fallback, WHOLE_MEMORY, out);
    if (!length || !argument_fits(*start, *length, out)) return std::nullopt;
    return Range{*start, *length};
}

// The first word of TEXT, and the rest.
std::pair<std::string, std::string> first_word(std::string_view text) {
    // Trimming first keeps the search for a blank from stopping at a leading one: "  start 100 "
    // gives "start" and "100", and blank text gives two empty strings.
    const std::string whole = trimmed_text(text);
    const std::size_t end = whole.find_first_of(" \t");
    if (end == std::string::npos) return {whole, ""};
    return {whole.substr(0, end), trimmed_text(std::string_view(whole).substr(end))};
}

// The digits follow the width of the running search, not the size of the value: 5 is "05" in a
// search of bytes and "0005" in one of 16-bit values.
std::string value_text(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, search_width() == 1 ? "%02X" : "%04X", value);
    return text;
}

// start [ADDR,LEN] [8|16]: the width is the last word, after the range.
CommandOutcome search_start(Arguments rest, std::FILE* out) {
    int width = 1;
    if (!rest.empty()) {
        // The width follows a blank, not a comma, so it hangs on the end of the last argument. For
        // "start 100,20 16" that is "20 16": the word after the blank sets the width to 2, and the
        // argument is cut back to "20". For "start 16" the word is all there is, so the list is
        // emptied and the whole memory is searched.
        std::string& last = rest.back();
        const std::size_t space = last.find_last_of(" \t");
        const std::string word = space == std::string::npos ? last : last.substr(space + 1);
        const bool alone = rest.size() == 1 && space == std::string::npos;
        if (word == "8" || word == "16") {
            width = word == "16" ? 2 : 1;
            if (alone)
                rest.clear();
            else if (space != std::string::npos)
                last = trimmed_text(std::string_view(last).substr(0, space));
        } else if (alone) {
            std::fputs(TEXT_DEBUG_SEARCH_WIDTH, out);
            return CommandOutcome::Stay;
        }
    }
    Range range{0, WHOLE_MEMORY};
    // One argument left here is an address without a length, as in "start 100 16" once the width
    // is cut off. It is refused before range_of, which would give it the fallback length of 1.
    if (rest.size() == 1) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, "search start [ADDR,LEN] [8|16]");
        return CommandOutcome::Stay;
    }
    if (!rest.empty()) {
        const auto given = range_of(rest, 0, 1, out);
        if (!given) return CommandOutcome::Stay;
        range = *given;
    }
    // This drops any earlier search and its undo history, so it comes only after the width and
    // range are settled.
    const std::size_t count = start_search(memory(), range.start, static_cast<uint32_t>(range.length), width);
    std::fprintf(out, TEXT_DEBUG_SEARCH_STARTED, count, width * 8,
                 range_text(range.start, static_cast<uint32_t>(range.length)).c_str());
    return CommandOutcome::Stay;
}

// next TEST [VALUE]: the test's word, or its operator written against the
// value.
CommandOutcome search_next(const std::string& rest, std::FILE* out) {
    // An operator may touch its value, so the split falls where the operator characters end:
    // "<=10" gives "<=" and "10". An end of 0 means there is no operator, and the word runs to the
    // first blank. If that finds nothing, as in "changed", the whole text is the word and the
    // value is empty.
    std::size_t end = rest.find_first_not_of("=!<>");
    if (end == 0) end = rest.find_first_of(" \t");
    const std::string word = rest.substr(0, end);
    const std::string value_text = end == std::string::npos ? "" : trimmed_text(std::string_view(rest).substr(end));
    const auto test = search_test_named(word);
    if (!test) {
        std::fputs(TEXT_DEBUG_SEARCH_TEST, out);
        return CommandOutcome::Stay;
    }
    uint32_t number = 0;
    // Equality here means a mismatch: the test takes a value and none was given, or it takes none
    // and one was. Whether the value is empty then picks the message.
    if (search_test_takes_value(*test) == value_text.empty()) {
        std::fprintf(out, value_text.empty() ? TEXT_DEBUG_SEARCH_VALUE_EXPECTED : TEXT_DEBUG_SEARCH_NO_VALUE,
                     word.c_str());
        return CommandOutcome::Stay;
    }
    if (!value_text.empty()) {
        const auto value = argument_value(value_text, out);
        if (!value) return CommandOutcome::Stay;
        number = *value;
    }
    std::fprintf(out, TEXT_DEBUG_SEARCH_LEFT, narrow_search(memory(), *test, number));
    return CommandOutcome::Stay;
}

void search_list(std::FILE* out) {
    // The list is in rising order of address, so the lowest ones are shown. With 25 left, 20 are
    // printed and the closing line counts 5 more.
    const std::vector<SearchCandidate>& candidates = search_candidates();
    for (std::size_t i = 0; i < candidates.size() && i < MOST_SEARCH_LISTED; ++i) {
        const SearchCandidate& c = candidates[i];
        const std::string* name = symbol_at(known_symbols(), c.address);
        std::fprintf(out, TEXT_DEBUG_SEARCH_LINE, c.address, value_text(c.before).c_str(), value_text(c.value).c_str(),
                     name != nullptr ? ("  " + *name).c_str() : "");
    }
    if (candidates.size() > MOST_SEARCH_LISTED)
        std::fprintf(out, TEXT_DEBUG_SEARCH_MORE, candidates.size() - MOST_SEARCH_LISTED);
    if (candidates.empty()) std::fprintf(out, TEXT_DEBUG_SEARCH_LEFT, std::size_t{0});
}

constexpr char SEARCH_USAGE[] = "search start [ADDR,LEN] [8|16] | next TEST [VALUE] | list | undo";

}  // namespace

CommandOutcome search_command(const Arguments& arguments, std::FILE* out) {
    // Reads arguments[0] at once, so at least one argument is needed. The subcommand shares it
    // with what follows: "next ==5" splits into "next" and a rest of "==5". A lone subcommand
    // would leave one empty string, so the rest is cleared and its size then tells whether
    // anything followed.
    auto [word, first] = first_word(arguments[0]);
    Arguments rest = arguments;
    rest[0] = first;
    if (rest.size() == 1 && first.empty()) rest.clear();
    if (word == "start") return search_start(rest, out);
    if (word != "next" && word != "list" && word != "undo") {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, SEARCH_USAGE);
        return CommandOutcome::Stay;
    }
    // This also guarantees the rest[0] that search_next is given below.
    if (word == "next" ? rest.size() != 1 : !rest.empty()) {
        std::fprintf(out, TEXT_DEBUG_ARGUMENTS, SEARCH_USAGE);
        return CommandOutcome::Stay;
    }
    if (!search_started()) {
        std::fputs(TEXT_DEBUG_SEARCH_NOT_STARTED, out);
        return CommandOutcome::Stay;
    }
    if (word == "next") return search_next(rest[0], out);
    if (word == "list") {
        search_list(out);
    } else if (undo_search()) {
        std::fprintf(out, TEXT_DEBUG_SEARCH_UNDONE, search_candidates().size());
    } else {
        std::fputs(TEXT_DEBUG_SEARCH_NOTHING_TO_UNDO, out);
    }
    return CommandOutcome::Stay;
}

CommandOutcome fill_command(const Arguments& arguments, std::FILE* out) {
    const auto range = range_of(arguments, 0, 1, out);
    if (!range) return CommandOutcome::Stay;
    const auto bytes = argument_bytes(arguments, 2, out);
    if (!bytes) return CommandOutcome::Stay;
    // Both arguments have parsed by now, so a bad byte list leaves memory as it was. The bytes 1,
    // 2, 3 over a length of 5 write 1, 2, 3, 1, 2. The index into mem isn't wrapped at 16 bits and
    // relies on the fit check in range_of.
    for (long i = 0; i < range->length; ++i)
        mem[range->start + i] = (*bytes)[static_cast<std::size_t>(i) % bytes->size()];
    return CommandOutcome::Stay;
}

CommandOutcome save_command(const Arguments& arguments, std::FILE* out) {
    const auto range = range_of(arguments, 1, 1, out);
    if (!range) return CommandOutcome::Stay;
    // Only the messages use the escaped path; the file is written under the argument as given.
    const std::string path = escaped(arguments[0]);
    const std::string where = range_text(range->start, static_cast<uint32_t>(range->length));
    if (replace_file(arguments[0], mem + range->start, static_cast<std::size_t>(range->length)))
        std::fprintf(out, TEXT_DEBUG_MEMORY_SAVED, range->length, where.c_str(), path.c_str());
    else
        std::fprintf(out, TEXT_DEBUG_CANNOT_WRITE, path.c_str());
    return CommandOutcome::Stay;
}

// The whole file, which must fit below the top of memory, or its first LEN
// bytes, which it must hold; nothing is written otherwise.
CommandOutcome load_command(const Arguments& arguments, std::FILE* out) {
    const auto start = argument_value(arguments[1], out);
    if (!start) return CommandOutcome::Stay;
    // The room must be known before range_of runs, as it is the length used when LEN is left out.
    // The mask keeps it between 1 and 0x10000: a start of 0xC000 leaves 0x4000.
    const long room = WHOLE_MEMORY - static_cast<long>(*start & 0xFFFF);
    const auto range = range_of(arguments, 1, room, out);
    if (!range) return CommandOutcome::Stay;
    const std::string path = escaped(arguments[0]);
    std::string contents;
    if (arguments.size() == 3) {
        if (!read_file_start(arguments[0], static_cast<std::size_t>(range->length), contents)) {
            std::fprintf(out, TEXT_DEBUG_CANNOT_READ, path.c_str());
            return CommandOutcome::Stay;
        }
        if (contents.size() < static_cast<std::size_t>(range->length)) {
            std::fprintf(out, TEXT_DEBUG_LOAD_TOO_SHORT, path.c_str(), contents.size(), range->length);
            return CommandOutcome::Stay;
        }
    } else {
        // Without LEN the limit is the room up to the top of memory, so contents that get past
        // this switch fit the copy below.
        switch (read_bounded_file(arguments[0], static_cast<std::size_t>(room), contents)) {
            case BoundedRead::Read: break;
            case BoundedRead::Unreadable:
                std::fprintf(out, TEXT_DEBUG_CANNOT_READ, path.c_str());
                return CommandOutcome::Stay;
            case BoundedRead::TooLarge:
                std::fprintf(out, TEXT_DEBUG_LOAD_TOO_LARGE, path.c_str(), room, static_cast<unsigned>(range->start));
                return CommandOutcome::Stay;
        }
    }
    std::copy(contents.begin(), contents.end(), mem + range->start);
    std::fprintf(out, TEXT_DEBUG_MEMORY_LOADED, contents.size(), path.c_str(), static_cast<unsigned>(range->start));
    return CommandOutcome::Stay;
}

}  // namespace debugger

}  // namespace torvex
