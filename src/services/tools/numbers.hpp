// How the tools read the numbers of their command lines. An address is
// hexadecimal, written as the listings write it or bare: 8000, $8000 or
// 0x8000. Counts and sizes are decimal (parse_whole_number); a tool that
// also takes a number as its sources write one marks hexadecimal with "$"
// or "0x" there.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/whole_number.hpp"

namespace tools {

// Takes a leading "$", "0x" or "0X" off the text; whether there was one.
inline bool drop_hex_mark(std::string_view& text) {
    if (text.starts_with("$")) {
        text.remove_prefix(1);
        return true;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        return true;
    }
    return false;
}

inline std::optional<uint16_t> parse_address(std::string_view text) {
    drop_hex_mark(text);
    return torvex::parse_whole_number<uint16_t>(text, 0, 0xFFFF, 16);
}

// Decimal, or hexadecimal after "$" or "0x", as in an assembler source; at
// most MOST.
inline std::optional<uint32_t> parse_source_number(std::string_view text, uint32_t most) {
    const int base = drop_hex_mark(text) ? 16 : 10;
    return torvex::parse_whole_number<uint32_t>(text, 0, most, base);
}

}  // namespace tools
