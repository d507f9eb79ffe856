// The ROM set of a path that names a folder or a .zip, read by the loader
// of whichever it is, and the words for where its files were looked for.
#pragma once

#include <cstdio>
#include <string>

#include "services/session/rom_folder.hpp"

namespace torvex {

// Reads the set of SET: a regular file ending in .zip as load_rom_zip
// reads it, anything else as load_rom_folder reads a folder.
int read_rom_set(const std::string& set, RomFileReporter report, RomSetRead how = RomSetRead::ToFirstFault);

// Tells on ERRORS, as a failure of the start-up (messages.hpp), that the
// files were looked for in PLACE, named whole so that "." says which it
// was: in the archive when PLACE names a .zip that is not a folder, else in
// the folder.
void tell_place_searched(const std::string& place, std::FILE* errors);

}  // namespace torvex
