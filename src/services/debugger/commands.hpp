// The commands of the debugger's console: one line at a time, run against
// the machine as it is stopped. The run commands hand the machine back to
// the engine; every other command prints what it was asked and waits for
// the next line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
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

// For the commands of other files, the arguments as every command takes
// them: each expression's value (an error printed when it has none), a
// count from 1 to MOST (FALLBACK when not given).
using Arguments = std::vector<std::string>;
std::optional<uint32_t> argument_value(const std::string& text, std::FILE* out);
// An address, past $FFFF an error; whether LENGTH bytes from START end at
// $FFFF or before (an error printed if not).
std::optional<uint16_t> argument_address(const std::string& text, std::FILE* out);
bool argument_fits(uint32_t start, long length, std::FILE* out);
std::optional<long> argument_count(const Arguments& arguments, std::size_t index, long fallback, long most,
                                   std::FILE* out);
// TEXT without the white space around it.
std::string trimmed_text(std::string_view text);
// The bytes of the arguments from FROM on, each an expression's low byte.
std::optional<std::vector<uint8_t>> argument_bytes(const Arguments& arguments, std::size_t from, std::FILE* out);

}  // namespace debugger

}  // namespace torvex
