// The labels of the board-test program, from the symbols file the build
// writes beside it: lines `NAME $HHHH`.
#pragma once

#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace test_support {

inline std::map<std::string, uint16_t> read_boardtest_symbols() {
    std::map<std::string, uint16_t> symbols;
    std::ifstream in(TORVEX_BOARDTEST_SYMBOLS);
    std::string name, value;
    while (in >> name >> value) {
        uint16_t address = 0;
        if (value.size() > 1 &&
            std::from_chars(value.data() + 1, value.data() + value.size(), address, 16).ec == std::errc{}) {
            symbols[name] = address;
        }
    }
    return symbols;
}

}  // namespace test_support
