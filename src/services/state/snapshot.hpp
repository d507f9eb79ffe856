// Quick snapshots of the machine in two files: the 64 KB memory image
// (base + ".ram") and the PC, X and Y slots of the register block as 36 raw
// bytes (base + ".reg"). A save says whether it was written, a load
// whether there was a memory file to read; neither prints anything.
#pragma once

#include <cstddef>
#include <string>

namespace torvex {

constexpr char QUICK_SNAPSHOT[] = "rapido";
constexpr std::size_t REGISTER_FILE_BYTES = 36;

// Writes both files. Each is written whole in the same folder before it
// takes the old one's name, so a save that fails leaves the previous file
// whole; a failed memory file stops the save. False when either file could
// not be written.
bool snapshot_save(const std::string& base);

// The quick snapshot of the hot keys, QUICK_SNAPSHOT in the working folder.
bool quick_snapshot_save();
bool quick_snapshot_load();

// Reads the memory file into mem and the register file into PC, X and Y, as
// far as each goes; a missing memory file changes nothing, a missing
// register file leaves the registers. Either counts as missing when it is
// not a regular file (a folder, a FIFO that would block the load). False
// when the memory file is missing.
bool snapshot_load(const std::string& base);

}  // namespace torvex
