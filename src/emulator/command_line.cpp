#include "emulator/command_line.hpp"

#include <cctype>
#include <cstring>

#include "common/whole_number.hpp"
#include "machine/rom_set.hpp"

int window_scale = 1;

// "-dir" is looked for first, so it takes its value exactly as it did before
// "-scale" existed; neither option's value is examined as an option.
bool parse_command_line(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (char* c = argv[i]; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // The value keeps its case; a "-dir" with nothing after it changes nothing.
        if (std::strstr(argv[i], "-dir") != nullptr) {
            if (i + 1 < argc) rom_dir = argv[++i];
        } else if (std::strstr(argv[i], "-scale") != nullptr) {
            if (i + 1 >= argc) return false;
            const auto scale = parse_whole_number(argv[++i], MIN_WINDOW_SCALE, MAX_WINDOW_SCALE);
            if (!scale) return false;
            window_scale = *scale;
        }
    }
    return true;
}
