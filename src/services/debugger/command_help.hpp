// What `help COMMAND` tells past a command's line in the list: its forms
// and an example, over the board test's symbols.
#pragma once

#include <string_view>

namespace torvex {

namespace debugger {

// The forms and the example of the command NAMED (its full name), or
// nullptr when it has none.
const char* command_details(std::string_view named);

}  // namespace debugger

}  // namespace torvex
