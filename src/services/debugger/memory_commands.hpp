// The debugger's commands over memory as a whole: the search for a
// variable by its changes. Each is a row of the console's table of commands.
#pragma once

#include <cstdio>

#include "services/debugger/commands.hpp"

namespace torvex {

namespace debugger {

// search start [ADDR,LEN] [8|16], search next TEST [VALUE], search list,
// search undo.
CommandOutcome search_command(const Arguments& arguments, std::FILE* out);

}  // namespace debugger

}  // namespace torvex
