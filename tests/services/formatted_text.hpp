// A console text of the program with its values filled in, as it is printed.
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// Values the text has no place for are left out.
template <typename... Values>
std::string formatted(const char* format, Values... values) {
    char text[4096];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace test_support
