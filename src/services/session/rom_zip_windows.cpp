// The Windows build has no library to read a .zip with: no path is taken
// for one, and a .zip is looked for as a folder (and not found).
#include "services/session/rom_zip.hpp"

#include <strings.h>

#include "services/session/start_up_codes.hpp"

namespace torvex {

bool names_zip(const std::string& path) {
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".zip") == 0;
}

bool is_rom_zip(const std::string&) { return false; }

int load_rom_zip(const std::string&, RomFileReporter, RomSetRead) { return ROM_NOT_FOUND; }

}  // namespace torvex
