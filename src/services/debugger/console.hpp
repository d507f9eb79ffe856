// The debugger's console: at every stop it shows the reason, the registers
// and the next instruction, then takes command lines, first those of the
// script, then those of standard input (at a terminal through the line
// editor the front end hands it, otherwise plain lines; the end of the input
// is a quit), until one hands the machine back. A line over LONGEST_LINE is
// refused and a Ctrl-C drops the one being read, the console reading on;
// SIGTERM and SIGHUP quit at once.
#pragma once

#include <cstdio>
#include <string>

#include "common/read_file.hpp"
#include "services/debugger/engine.hpp"
#include "services/debugger/prompt_input.hpp"

namespace torvex {

namespace debugger {

// Reads a line at a terminal after PROMPT.
using TerminalReader = LineRead (*)(const char* prompt, std::string& line);

// Reads the lines of SCRIPT (none when null) to be run before standard
// input's: Unreadable when the file cannot be read, TooLarge past
// LARGEST_DEBUGGER_FILE. OUT takes everything the console writes; TERMINAL
// (plain lines when null) reads standard input when it is a terminal.
BoundedRead start_console(const char* script, std::FILE* out, TerminalReader terminal);

// The engine's stop handler.
void console_stop(const Stop& stop);

}  // namespace debugger

}  // namespace torvex
