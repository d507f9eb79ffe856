#include "frontend/command_line.hpp"

#include <cctype>
#include <cstring>

#include "machine/rom_set.hpp"

void parse_command_line(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (char* c = argv[i]; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // The value keeps its case; a "-dir" with nothing after it changes nothing.
        if (std::strstr(argv[i], "-dir") != nullptr && i + 1 < argc) {
            rom_dir = argv[++i];
        }
    }
}
