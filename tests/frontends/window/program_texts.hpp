// What the program prints of a start on the board-test ROM set, and of its end.
#pragma once

#include <string>

#include "common/console_texts.hpp"

namespace program_e2e {

// The banner and the progress line with its eighteen dots.
inline std::string start_up_text() {
    return std::string(torvex::TEXT_BANNER) + "\n" + torvex::TEXT_PROGRESS + std::string(18, '.') + "\n";
}

inline std::string farewell_text() {
    return std::string(torvex::TEXT_FAREWELL_AUTHOR) + "\n" + torvex::TEXT_FAREWELL_THANKS.spanish + "\n" +
           torvex::TEXT_FAREWELL_FREE.spanish + "\n";
}

}  // namespace program_e2e
