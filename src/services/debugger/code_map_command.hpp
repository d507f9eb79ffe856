// The debugger's cdl command: the code/data map (services/trace/code_map)
// turned on and off, written and read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "services/debugger/commands.hpp"

namespace torvex {

namespace debugger {

// `cdl` shows the map's state and counts; `cdl on`, `cdl off`, `cdl save
// FILE` (merged with the map FILE holds) and `cdl load FILE` (added to the
// map).
CommandOutcome cdl_command(const std::vector<std::string>& arguments, std::FILE* out);

}  // namespace debugger

}  // namespace torvex
