// The frontend's cheats (RetroArch's cheat menu): each of its indices holds
// a code of the cheats file's format (services/session/cheats.hpp), several
// cheats by '+' or by line ends, enabled or not; the enabled ones are the
// list written into memory after every pass, in the order of their indices.
#pragma once

#include <optional>
#include <string>

namespace libretro_core {

// The code of INDEX, in place of the one it had; a code that cannot be used
// leaves the index without cheats, and the answer is what is wrong with it.
std::optional<std::string> set_core_cheat(unsigned index, bool enabled, const char* code);

// No cheats at all.
void reset_core_cheats();

}  // namespace libretro_core
