/*
 * Cuts the text before the cursor into the name at its end and the words ahead of it, and lets
 * those words choose which names are offered. The names are gathered afresh at each call, so the
 * symbols known at that moment count. A prefix filter then leaves the candidates, and comparing
 * them in turn shortens the first to the start they share.
 */
#include "services/debugger/completion.hpp"

#include <algorithm>
#include <cctype>

#include "services/debugger/commands.hpp"
#include "services/debugger/registers.hpp"

namespace torvex {

namespace debugger {

namespace {

// The bytes of a name: what ends one is a blank, a comma, an operator or a
// parenthesis.
bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

bool same_letter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The length is compared first because std::equal reads as many characters of NAME as START has.
// An empty START fits every name.
bool starts_as(std::string_view name, std::string_view start) {
    return name.size() >= start.size() && std::equal(start.begin(), start.end(), name.begin(), same_letter);
}

// The words of the line before the one being completed.
std::vector<std::string_view> words_before(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
        const std::size_t start = at;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) == 0) ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

Completion complete_word(std::string_view line) {
    std::size_t start = line.size();
    while (start > 0 && name_char(line[start - 1])) --start;
    // For `x $10+ma` the word is `ma` and the words before it are `x` and `$10+`. After a blank
    // the word is empty.
    const std::string_view word = line.substr(start);
    const std::vector<std::string_view> before = words_before(line.substr(0, start));
    const bool first = before.empty();
    // With the length fixed at 4, the prefix test accepts only the whole word, in either case.
    const bool after_help = before.size() == 1 && before[0].size() == 4 && starts_as("help", before[0]);
    std::vector<std::string> names;
    if (first || after_help) {
        for (const std::string_view name : command_names()) names.emplace_back(name);
        if (after_help) names.emplace_back("expressions");
    } else {
        for (const std::string_view name : register_names()) names.emplace_back(name);
        for (const auto& [name, address] : known_symbols().by_name) names.push_back(name);
    }
    Completion completion{word.size(), {}, {}};
    for (std::string& name : names) {
        if (!starts_as(name, word)) continue;
        // Compared exactly, so names that differ only in case both stay.
        if (std::find(completion.candidates.begin(), completion.candidates.end(), name) != completion.candidates.end())
            continue;
        completion.candidates.push_back(std::move(name));
    }
    if (completion.candidates.empty()) return completion;
    completion.common = completion.candidates.front();
    for (const std::string& candidate : completion.candidates) {
        std::size_t same = 0;
        while (same < completion.common.size() && same < candidate.size() &&
               same_letter(completion.common[same], candidate[same]))
            ++same;
        // This only shortens: `LoopA` followed by `loopB` leaves `Loop`.
        completion.common.resize(same);
    }
    return completion;
}

}  // namespace debugger

}  // namespace torvex
