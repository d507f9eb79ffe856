// The line editor of the debugger's prompt at a terminal (libedit), with its
// history; a piece of its own, which the front ends link and hand the
// console.
#pragma once

#include <string>

namespace debugger {

// A line read after PROMPT, edited and kept in the history; false at the end
// of the input.
bool edited_line(const char* prompt, std::string& line);

}  // namespace debugger
