#include "common/folder_lookup.hpp"

namespace torvex {

// Windows' file systems find a name whatever the case of its letters.
std::string name_in_folder(const std::string&, const std::string& name) { return name; }

}  // namespace torvex
