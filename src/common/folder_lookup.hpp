// Finding a file of a folder whatever the case of its letters, as the
// systems that the board's files come from find them: `t-1.rom` is T-1.ROM.
#pragma once

#include <string>

namespace torvex {

// The name as the folder holds it: NAME itself when the folder holds that
// exact name (a link or anything else), else the first in byte order of the
// names that differ from it only in case, else NAME.
std::string name_in_folder(const std::string& folder, const std::string& name);

}  // namespace torvex
