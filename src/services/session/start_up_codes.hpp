// The start-up error codes: load_rom_folder and load_rom_zip return them, the entry prints the
// message of each and ends with the start-up failure's status.
#pragma once

namespace torvex {

constexpr int ROM_NOT_FOUND = -1;           // the folder cannot be entered, or a file cannot be opened
constexpr int ROM_RESIZE_FAILED = -2;       // never produced since images are copied whole; its message stays
constexpr int OUT_OF_MEMORY = -3;           // a ROM buffer cannot be allocated
constexpr int VIDEO_UNPROTECT_FAILED = -4;  // never produced here; its message stays
constexpr int ROM_TOO_SHORT = -5;           // T-2.ROM or T-3.ROM holds less than 64 KB
constexpr int ROM_DAMAGED = -6;             // a member of a .zip is larger than its ROM, or fails its CRC
constexpr int ROM_NOT_A_ZIP = -7;           // a .zip that cannot be read as one

}  // namespace torvex
