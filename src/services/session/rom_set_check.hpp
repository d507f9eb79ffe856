// The check of a ROM set that -verify asks for: each of the eighteen files
// of a folder or a .zip with its size and CRC-32, or what is wrong with it,
// then the CRC-32 by which the states and the recordings name the set. The
// machine is not run and no window is needed.
#pragma once

#include <cstdio>
#include <string>

namespace torvex {

// Lists the set's files on OUT, a line each whatever the others, then the
// set's CRC-32 when it is complete and usable, else the start-up's message
// for the first fault (and on ERRORS the place searched, when files were
// missing). 0 for a set complete and usable, else START_UP_FAILED (a
// listing that could not be written is one); no set stays loaded.
int check_rom_set(const std::string& set, std::FILE* out, std::FILE* errors = stderr);

}  // namespace torvex
