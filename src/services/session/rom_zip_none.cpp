// The web page's build has no library to read a .zip with (the page reads
// one itself and hands over its members, rom_given.hpp): no path is taken
// for one, and a .zip is looked for as a folder (and not found).
#include "services/session/rom_zip.hpp"

#include "services/session/start_up_codes.hpp"

namespace torvex {

bool is_rom_zip(const std::string&) { return false; }

int load_rom_zip(const std::string&, RomFileReporter, RomSetRead) { return ROM_NOT_FOUND; }

}  // namespace torvex
