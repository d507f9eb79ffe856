/*
 * Matches a path from an archive or upload to a ROM's index by stripping one folder at most and
 * comparing names without regard to case.
 */
#include "services/session/rom_names.hpp"

#include <strings.h>

#include <cstring>

#include "core/torvex.hpp"

namespace torvex {

const char* name_in_set(const char* path) {
    if (path[0] == '/' || std::strchr(path, '\\') != nullptr) return nullptr;
    const char* slash = std::strchr(path, '/');
    if (slash == nullptr) return path;
    const std::size_t folder = static_cast<std::size_t>(slash - path);
    if (std::strchr(slash + 1, '/') != nullptr) return nullptr;
    // "./" and "../" are refused by length and dots together, so a folder such as "a" or ".x"
    // still passes.
    if ((folder == 1 && path[0] == '.') || (folder == 2 && path[0] == '.' && path[1] == '.')) return nullptr;
    return slash + 1;
}

int rom_index_in_set(const char* path) {
    const char* name = name_in_set(path);
    if (name == nullptr) return -1;
    for (std::size_t i = 0; i < torvex::ROM_FILES; ++i) {
        if (strcasecmp(name, torvex::rom_name(i)) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool names_zip(const std::string& path) {
    // More than four characters are required, so a bare ".zip" does not count.
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".zip") == 0;
}

}  // namespace torvex
