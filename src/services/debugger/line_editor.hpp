// The line editor of the debugger's prompt at a terminal (libedit), with its
// history; a piece of its own, which the front ends link and hand the
// console. It reads through the prompt's own input, so that a signal at the
// prompt is seen at once, and leaves the signals to the program: libedit's
// own handlers would pass each on to the whole process group.
#pragma once

#include <string>

#include "services/debugger/prompt_input.hpp"

namespace torvex {

namespace debugger {

// A line read after PROMPT, edited and kept in the history.
LineRead edited_line(const char* prompt, std::string& line);

}  // namespace debugger

}  // namespace torvex
