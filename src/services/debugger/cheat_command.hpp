// The debugger's cheats: `cheat add CODE` adds the cheats of a code (the
// cheats file's format, services/session/cheats.hpp) to those written after
// every pass, `cheat list` lists them all, numbered, those of a -cheats file
// among them, and `cheat clear` clears them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "services/debugger/commands.hpp"

namespace torvex {

namespace debugger {

CommandOutcome cheat_command(const std::vector<std::string>& arguments, std::FILE* out);

}  // namespace debugger

}  // namespace torvex
