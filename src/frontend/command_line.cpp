#include "frontend/command_line.hpp"

#include <cctype>
#include <charconv>
#include <cstring>

#include "machine/rom_set.hpp"

int window_scale = 1;

namespace {

bool parse_scale(const char* text, int& scale) {
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end || value < MIN_WINDOW_SCALE || value > MAX_WINDOW_SCALE) return false;
    scale = value;
    return true;
}

}  // namespace

// "-dir" is looked for first, so it takes its value exactly as it did before
// "-scale" existed; neither option's value is examined as an option.
bool parse_command_line(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (char* c = argv[i]; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // The value keeps its case; a "-dir" with nothing after it changes nothing.
        if (std::strstr(argv[i], "-dir") != nullptr) {
            if (i + 1 < argc) rom_dir = argv[++i];
        } else if (std::strstr(argv[i], "-scale") != nullptr) {
            if (i + 1 >= argc || !parse_scale(argv[++i], window_scale)) return false;
        }
    }
    return true;
}
