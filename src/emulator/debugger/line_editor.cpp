/*
 * Hands over one line from libedit's readline, whose malloc'd buffer is copied into the caller's
 * string and then freed.
 */
#include "emulator/debugger/line_editor.hpp"

#include <editline/readline.h>

#include <cstdlib>

namespace debugger {

bool edited_line(const char* prompt, std::string& line) {
    char* read = readline(prompt);
    if (read == nullptr) return false;
    line = read;
    std::free(read);
    if (!line.empty()) add_history(line.c_str());
    return true;
}

}  // namespace debugger
