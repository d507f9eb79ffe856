// Text that users bring, quoted in a message: cut short with "..." after 40
// characters, and every control byte shown as \xHH, so that no message grows
// with its input and nothing in it acts on the terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string excerpt(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    std::string quoted;
    for (std::size_t i = 0; i < text.size() && i < LONGEST; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (text.size() > LONGEST) quoted += "...";
    return quoted;
}
