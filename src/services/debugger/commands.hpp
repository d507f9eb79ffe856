// The commands of the debugger's console: one line at a time, run against
// the machine as it is stopped. The run commands hand the machine back to
// the engine; every other command prints what it was asked and waits for
// the next line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "services/debugger/symbols.hpp"

namespace torvex {

namespace debugger {

enum class CommandOutcome { Stay, Resume };

// The largest script and symbols file read: 16 MB, as for a key script, is
// some two million lines.
constexpr std::size_t LARGEST_DEBUGGER_FILE = 16 * 1024 * 1024;

// Runs LINE, writing what it prints to OUT.
CommandOutcome run_command(std::string_view line, std::FILE* out);

// Forgets where a dump and a listing go on from and what an empty line
// runs again.
void reset_commands();

// The registers line and the next instruction, as every stop shows them.
void show_position(std::FILE* out);

// $1234, or $1234-$1237 for more than one byte.
std::string range_text(uint32_t start, uint32_t length);

// The full names of the commands, in the order help lists them.
std::vector<std::string_view> command_names();

// The symbols every listing shows and every argument takes.
SymbolTable& known_symbols();

}  // namespace debugger

}  // namespace torvex
