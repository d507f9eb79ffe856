// Text that users bring, shown in a message so that nothing in it acts on
// the terminal: the control bytes below 0x20, DEL, the C1 controls (U+0080
// to U+009F, written C2 80 to C2 9F) and every byte that is not part of
// well-formed UTF-8 are shown as \xHH, byte by byte; other UTF-8 stays as it
// is, so a name with accents reads as it was written. A path is shown whole;
// a word is cut short with "..." after 40 characters, so that no message
// grows with its input.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace torvex {

namespace quoting {

// The bytes of the well-formed UTF-8 character at the start of TEXT (which
// is not empty); 0 when they are none.
inline std::size_t character_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The second byte's range shuts out overlong forms, surrogates and
    // code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char lowest = 0x80, highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < lowest || byte(1) > highest) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

inline bool acts_on_the_terminal(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead >= 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

// TEXT shown, at most MOST characters of it (a byte that is no character
// counting as one), then "..." when there was more.
inline std::string shown(std::string_view text, std::size_t most) {
    std::string quoted;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == most) return quoted + "...";
        const std::size_t length = character_length(text.substr(i));
        const std::string_view character = text.substr(i, length == 0 ? 1 : length);
        i += character.size();
        if (!acts_on_the_terminal(character)) {
            quoted += character;
            continue;
        }
        for (const char c : character) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escaped;
        }
    }
    return quoted;
}

}  // namespace quoting

// A path, or any text shown whole.
inline std::string escaped(std::string_view text) { return quoting::shown(text, std::string_view::npos); }

// A word, cut after 40 characters.
inline std::string excerpt(std::string_view text) { return quoting::shown(text, 40); }

}  // namespace torvex
