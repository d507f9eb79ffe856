// The ROM set of a .zip: the eighteen members found (at the archive's top
// level or inside one folder of it, whatever the case of their names), read
// into memory and handed to the machine as bytes; nothing is unpacked.
#pragma once

#include <string>

#include "services/session/rom_folder.hpp"
#include "services/session/rom_names.hpp"

namespace torvex {

// Whether the path names a .zip that is a regular file.
bool is_rom_zip(const std::string& path);

// Reads the ROM members of the archive in order, as load_rom_folder reads
// a folder's files: a member missing, or named outside the archive
// ("../T-1.ROM", an absolute name), is reported missing; one larger than
// 64 KB is refused before it is read; one whose data fail their CRC is
// reported damaged. Reading EveryFile, every member is reported whatever
// the others. Returns 0, or the start-up error code of the first fault; on
// failure no set is loaded.
int load_rom_zip(const std::string& archive, RomFileReporter report, RomSetRead how = RomSetRead::ToFirstFault);

}  // namespace torvex
