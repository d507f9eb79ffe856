// The labels of a program, as torvex-asm --symbols writes them: one
// `NAME $HHHH` per line. Every address argument takes a name, in either
// case, and every listing shows the name of an address that has one, as the
// file spells it. Two names that differ only in case are one name: the
// first line's is kept, and the other is a repeat.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

namespace debugger {

// Orders names as their capitals do.
struct CaseBlindLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct SymbolTable {
    std::map<std::string, uint16_t, CaseBlindLess> by_name;
    // The first name in order for each address that has names.
    std::map<uint16_t, std::string> by_address;
};

// Reads the lines of TEXT into TABLE, which is emptied first; false with
// ERROR ("line N: ...") at the first line that is not `NAME $HHHH`, and
// TABLE left empty. A name given again keeps its first address: REPEATS
// tells of the first ten lines that give one again ("line N: ..."), then
// counts the rest.
bool parse_symbols(std::string_view text, SymbolTable& table, std::string& error, std::vector<std::string>& repeats);

std::optional<uint16_t> symbol_value(const SymbolTable& table, std::string_view name);

// The name of ADDRESS, or nullptr.
const std::string* symbol_at(const SymbolTable& table, uint16_t address);

}  // namespace debugger

}  // namespace torvex
