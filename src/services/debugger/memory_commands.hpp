// The debugger's commands over memory as a whole: the search for a
// variable by its changes, and filling, saving and loading bytes. Each is
// a row of the console's table of commands.
#pragma once

#include <cstdio>

#include "services/debugger/commands.hpp"

namespace torvex {

namespace debugger {

// search start [ADDR,LEN] [8|16], search next TEST [VALUE], search list,
// search undo.
CommandOutcome search_command(const Arguments& arguments, std::FILE* out);
// fill ADDR,LEN,BYTE...: the bytes over and over.
CommandOutcome fill_command(const Arguments& arguments, std::FILE* out);
// save FILE,ADDR,LEN
CommandOutcome save_command(const Arguments& arguments, std::FILE* out);
// load FILE,ADDR[,LEN]: the whole file, or its first LEN bytes.
CommandOutcome load_command(const Arguments& arguments, std::FILE* out);

}  // namespace debugger

}  // namespace torvex
