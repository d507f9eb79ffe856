// Putting the machine together and taking it apart, for every front end.
#pragma once

#include <cstdio>
#include <string>

#include "services/session/rom_given.hpp"
#include "services/session/rom_set_search.hpp"

namespace torvex {

// The exit status of a start-up that failed: 255 as the shell sees it.
constexpr int START_UP_FAILED = -1;

// Reads the ROM set of the place's folder, writing the progress line (a dot
// for each file read) to `messages`, and on failure the file's name or size
// and the message, and for missing files each folder searched to `errors`,
// all of it told as the start-up's failure (messages.hpp); then creates the
// memory image and maps the ROMs. 0, or START_UP_FAILED. A successful load
// leaves the progress line open.
int load_machine(const RomSetPlace& place, std::FILE* messages, std::FILE* errors = stderr);
// The same for the set of a folder named by the user.
int load_machine(const std::string& rom_folder, std::FILE* messages, std::FILE* errors = stderr);
// The same for a set handed over as bytes (a web page's), with no folder to name.
int load_machine(const GivenRomSet& given, std::FILE* messages);

// The machine as the board starts it: the processor reset, the switch bytes
// set, the frame loop's counters and settings at their start values.
void reset_machine();

// Releases the ROM set.
void end_machine();

}  // namespace torvex
