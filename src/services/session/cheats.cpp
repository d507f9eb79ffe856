/*
 * Turns the text of cheat codes into cheats, and applies a kept list of them to the memory image.
 * read_cheat_code splits the text into lines, read_line splits a line at each '+', and read_cheat
 * checks the words of one piece; the first fault ends the reading and is passed up unchanged. The
 * word in a faulty reading is a view into the caller's text, which must therefore outlive it.
 * Reading does not touch the kept list, which add_cheats extends and apply_cheats walks.
 */
#include "services/session/cheats.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <strings.h>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/whole_number.hpp"
#include "core/torvex.hpp"

namespace torvex {

namespace {

// In order of application; duplicates are kept.
std::vector<Cheat> cheat_list;

// The line feed is absent because read_cheat_code splits at it; the '\r' lets lines ending in
// "\r\n" be read.
constexpr std::string_view BLANKS = " \t\r\v\f";

struct TestName {
    std::string_view name;
    CheatTest test;
};

// Always has no entry, so no operator in a code can name it.
constexpr TestName TEST_NAMES[] = {
    {"==", CheatTest::Equal},         {"!=", CheatTest::NotEqual},       {"<", CheatTest::Less},
    {">", CheatTest::Greater},        {"<=", CheatTest::LessOrEqual},    {">=", CheatTest::GreaterOrEqual},
};

// A cheat's words: `ADDR VALUE`, or with `IF ADDR OP VALUE` after them.
constexpr std::size_t PLAIN_WORDS = 2, TESTED_WORDS = 6;

// Takes off one prefix at most: "$41", "0x41" and "41" all give 65. MOST is the largest number
// accepted.
std::optional<uint32_t> hexadecimal(std::string_view word, uint32_t most) {
    if (word.starts_with('$')) {
        word.remove_prefix(1);
    } else if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
    }
    return parse_whole_number<uint32_t>(word, 0, most, 16);
}

std::optional<CheatTest> test_named(std::string_view name) {
    for (const TestName& t : TEST_NAMES) {
        if (t.name == name) return t.test;
    }
    return std::nullopt;
}

std::string_view test_name(CheatTest test) {
    for (const TestName& t : TEST_NAMES) {
        if (t.test == test) return t.name;
    }
    return {};
}

// The words of TEXT, as views into it; at most one past LIMIT.
std::vector<std::string_view> words_of(std::string_view text, std::size_t limit) {
    std::vector<std::string_view> words;
    // One word past LIMIT is enough to report the first extra word without splitting the rest.
    while (words.size() <= limit) {
        const std::size_t start = text.find_first_not_of(BLANKS);
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no blank after it: npos is cut down to the remaining length.
        const std::size_t end = std::min(text.find_first_of(BLANKS), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// One cheat out of its words, or the fault; AT is where an empty one stands.
CheatReading read_cheat(std::string_view text, std::string_view at) {
    const std::vector<std::string_view> words = words_of(text, TESTED_WORDS);
    const auto fault = [](CheatFault why, std::string_view word) { return CheatReading{why, word, {}}; };
    if (words.empty()) return fault(CheatFault::Empty, at);
    if (words.size() < PLAIN_WORDS) return fault(CheatFault::NoValue, words[0]);
    const auto address = hexadecimal(words[0], 0xFFFF);
    if (!address) return fault(CheatFault::BadAddress, words[0]);
    const auto value = hexadecimal(words[1], 0xFF);
    if (!value) return fault(CheatFault::BadValue, words[1]);
    Cheat cheat{static_cast<uint16_t>(*address), static_cast<uint8_t>(*value)};
    if (words.size() > PLAIN_WORDS) {
        // The length is tested first, since a view has no terminator to stop the comparison. "41
        // 12 13" is faulted here, at "13".
        if (words[2].size() != 2 || strncasecmp(words[2].data(), "if", 2) != 0) {
            return fault(CheatFault::NotIf, words[2]);
        }
        // "41 12 IF 46 ==" has five words and is faulted at its IF.
        if (words.size() < TESTED_WORDS) return fault(CheatFault::NoComparison, words[2]);
        const auto tested_address = hexadecimal(words[3], 0xFFFF);
        if (!tested_address) return fault(CheatFault::BadAddress, words[3]);
        const auto test = test_named(words[4]);
        if (!test) return fault(CheatFault::BadOperator, words[4]);
        const auto tested_value = hexadecimal(words[5], 0xFF);
        if (!tested_value) return fault(CheatFault::BadValue, words[5]);
        // Tested last, so a fault inside the comparison is reported before a word after it.
        if (words.size() > TESTED_WORDS) return fault(CheatFault::ExtraWord, words[TESTED_WORDS]);
        cheat.test = *test;
        cheat.tested_address = static_cast<uint16_t>(*tested_address);
        cheat.tested_value = static_cast<uint8_t>(*tested_value);
    }
    return {CheatFault::None, {}, {cheat}};
}

// The cheats of one line, comment taken off: none for a blank one.
CheatReading read_line(std::string_view line) {
    // Without a comment the search gives npos, and substr keeps the whole line.
    line = line.substr(0, line.find_first_of(";#"));
    CheatReading reading;
    if (line.find_first_not_of(BLANKS) == std::string_view::npos) return reading;
    // An empty cheat of a line that is not blank has a '+' beside it: the
    // one after it, or for the last, the one before.
    std::string_view previous_plus;
    while (true) {
        const std::size_t plus = line.find('+');
        const bool last = plus == std::string_view::npos;
        // In "41 12 +" the second piece is empty and the last, so the fault points at the '+'
        // before it. A line with no '+' cannot come here empty, as blank lines have already
        // returned.
        CheatReading cheat = read_cheat(line.substr(0, plus), last ? previous_plus : line.substr(plus, 1));
        if (cheat.fault != CheatFault::None) return cheat;
        // A reading without fault from read_cheat holds exactly one cheat.
        reading.cheats.push_back(cheat.cheats.front());
        if (last) return reading;
        previous_plus = line.substr(plus, 1);
        line.remove_prefix(plus + 1);
    }
}

// cheat_fault_said passes one string to the format returned, so a text may use a single %s and no
// other conversion.
const char* fault_format(CheatFault fault) {
    switch (fault) {
        case CheatFault::None: break;
        case CheatFault::NoValue: return TEXT_CHEAT_NO_VALUE;
        case CheatFault::BadAddress: return TEXT_CHEAT_BAD_ADDRESS;
        case CheatFault::BadValue: return TEXT_CHEAT_BAD_VALUE;
        case CheatFault::NotIf: return TEXT_CHEAT_NOT_IF;
        case CheatFault::NoComparison: return TEXT_CHEAT_NO_COMPARISON;
        case CheatFault::BadOperator: return TEXT_CHEAT_BAD_OPERATOR;
        case CheatFault::ExtraWord: return TEXT_CHEAT_EXTRA_WORD;
        case CheatFault::Empty: return TEXT_CHEAT_EMPTY;
    }
    return "%s";
}

bool holds(const Cheat& cheat, const uint8_t* memory) {
    const uint8_t seen = memory[cheat.tested_address];
    switch (cheat.test) {
        case CheatTest::Always: return true;
        case CheatTest::Equal: return seen == cheat.tested_value;
        case CheatTest::NotEqual: return seen != cheat.tested_value;
        case CheatTest::Less: return seen < cheat.tested_value;
        case CheatTest::Greater: return seen > cheat.tested_value;
        case CheatTest::LessOrEqual: return seen <= cheat.tested_value;
        case CheatTest::GreaterOrEqual: return seen >= cheat.tested_value;
    }
    return false;
}

}  // namespace

CheatReading read_cheat_code(std::string_view code) {
    CheatReading reading;
    while (!code.empty()) {
        const std::size_t end = std::min(code.find('\n'), code.size());
        CheatReading line = read_line(code.substr(0, end));
        // Returns the line's own reading, so the cheats of earlier lines are dropped with it.
        if (line.fault != CheatFault::None) return line;
        reading.cheats.insert(reading.cheats.end(), line.cheats.begin(), line.cheats.end());
        // Skips the line feed too; the last line may have none, and the minimum then stops at the
        // end of the code.
        code.remove_prefix(std::min(end + 1, code.size()));
    }
    return reading;
}

std::string cheat_fault_said(const CheatReading& reading) {
    // A longer message is cut to 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, fault_format(reading.fault), excerpt(reading.word).c_str());
    return text;
}

std::string cheat_text(const Cheat& cheat) {
    // The longest form, such as "$FFFF $FF IF $FFFF == $FF", takes 25 characters and the
    // terminator.
    char text[40];
    if (cheat.test == CheatTest::Always) {
        std::snprintf(text, sizeof text, "$%04X $%02X", cheat.address, cheat.value);
    } else {
        const std::string_view test = test_name(cheat.test);
        // The operator is a view, so its length is passed along instead of relying on a
        // terminator.
        std::snprintf(text, sizeof text, "$%04X $%02X IF $%04X %.*s $%02X", cheat.address, cheat.value,
                      cheat.tested_address, static_cast<int>(test.size()), test.data(), cheat.tested_value);
    }
    return text;
}

void cheats_reset() { cheat_list.clear(); }

void add_cheats(std::span<const Cheat> added) { cheat_list.insert(cheat_list.end(), added.begin(), added.end()); }

// A view of the list itself, not a copy: add_cheats and cheats_reset can leave an earlier one
// dangling.
std::span<const Cheat> cheats() { return cheat_list; }

void apply_cheats() {
    // The namespace is spelled out because the local variable hides the function of the same name.
    uint8_t* memory = torvex::memory().data();
    for (const Cheat& cheat : cheat_list) {
        // Each test reads memory after the writes before it: with "41 05 + 42 01 IF 41 == 05" the
        // second cheat writes in the same call, whatever $0041 held before.
        if (holds(cheat, memory)) memory[cheat.address] = cheat.value;
    }
}

}  // namespace torvex
