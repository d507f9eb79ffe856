/*
 * Turns symbol text into two maps, name to address and address to name, and answers lookups in
 * both. parse_symbols cuts the text into lines and hands those that aren't blank to parse_line,
 * which fills by_name; by_address is derived from it once the last line has passed. A failed parse
 * leaves both maps empty, so lookups then find nothing.
 */
#include "services/debugger/symbols.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "common/excerpt.hpp"

namespace torvex {

namespace debugger {

namespace {

// The carriage return counts as blank, so a line that ended in CR LF doesn't carry it into the
// address.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Takes a word off the front of LINE, which keeps the rest; an empty result means only blanks were
// left.
std::string_view next_word(std::string_view& line) {
    std::size_t start = 0;
    while (start < line.size() && blank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !blank(line[end])) ++end;
    const std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
}

// The repeats told one by one; the rest are counted.
constexpr std::size_t REPEATS_TOLD = 10;

// False when LINE is not `NAME $HHHH`. A name given before keeps its address
// there, and the repeat is told or counted.
bool parse_line(std::string_view line, long number, SymbolTable& table, std::vector<std::string>& repeats,
                long& untold) {
    const std::string_view name = next_word(line);
    const std::string_view value = next_word(line);
    // Two to five characters are the $ and one to four digits, so the number always fits 16 bits.
    // A third word is refused.
    if (name.empty() || value.size() < 2 || value.size() > 5 || value[0] != '$' || !next_word(line).empty()) {
        return false;
    }
    uint16_t address = 0;
    const auto [end, failure] = std::from_chars(value.data() + 1, value.data() + value.size(), address, 16);
    // $12G4 gives no error, but the conversion stops at the G, short of the word's end.
    if (failure != std::errc{} || end != value.data() + value.size()) return false;
    const auto [entry, taken] = table.by_name.emplace(name, address);
    if (taken) return true;
    if (repeats.size() == REPEATS_TOLD) return ++untold, true;
    char first[8];
    std::snprintf(first, sizeof first, "$%04X", entry->second);
    // Exact comparison, unlike the map's: START after Start adds "(as Start)".
    const std::string spelt = entry->first == name ? "" : " (as " + excerpt(entry->first) + ")";
    repeats.push_back("line " + std::to_string(number) + ": " + excerpt(name) + " is named again" + spelt +
                      "; the first, " + first + ", is kept");
    return true;
}

}  // namespace

bool CaseBlindLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // toupper is undefined for negative values, which a plain char above $7F can have.
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

bool parse_symbols(std::string_view text, SymbolTable& table, std::string& error, std::vector<std::string>& repeats) {
    table = SymbolTable{};
    repeats.clear();
    long untold = 0;
    long number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A copy, so that parse_line still gets the whole line.
        std::string_view rest = line;
        if (next_word(rest).empty()) continue;
        if (!parse_line(line, number, table, repeats, untold)) {
            error = "line " + std::to_string(number) + ": not NAME $HHHH";
            table = SymbolTable{};
            repeats.clear();
            return false;
        }
    }
    if (untold > 0) repeats.push_back("and " + std::to_string(untold) + " more lines name a symbol again");
    // Names come in order and emplace keeps the first: ALPHA and BETA at one address list as
    // ALPHA.
    for (const auto& [name, address] : table.by_name) table.by_address.emplace(address, name);
    return true;
}

std::optional<uint16_t> symbol_value(const SymbolTable& table, std::string_view name) {
    const auto found = table.by_name.find(name);
    if (found == table.by_name.end()) return std::nullopt;
    return found->second;
}

// The pointer leads into TABLE and dies with its entry, as when the table is parsed again.
const std::string* symbol_at(const SymbolTable& table, uint16_t address) {
    const auto found = table.by_address.find(address);
    return found == table.by_address.end() ? nullptr : &found->second;
}

}  // namespace debugger

}  // namespace torvex
