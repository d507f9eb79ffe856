// Which ROM of the set a name brought with it holds: a .zip's member name,
// or the path of a file a web page was handed, inside the set's folder.
#pragma once

#include <string>

namespace torvex {

// Whether the path's name ends in .zip, in any case.
bool names_zip(const std::string& path);

// The name stripped of at most one leading folder ("SET/T-1.ROM" is
// "T-1.ROM"); nullptr for a name deeper than that or that could reach
// outside the set's folder ("../T-1.ROM", "/T-1.ROM", a backslash).
const char* name_in_set(const char* path);

// The index (0 to 17) of the ROM the path names, its name in any case at the
// set's top level or inside one folder; -1 for none.
int rom_index_in_set(const char* path);

}  // namespace torvex
