// Numbers as the listing writes them: "$" and upper-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace torvex {

namespace disasm {

inline std::string hex_byte(uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "$%02X", value);
    return text;
}

inline std::string hex_word(uint16_t value) {
    char text[6];
    std::snprintf(text, sizeof text, "$%04X", value);
    return text;
}

}  // namespace disasm

}  // namespace torvex
