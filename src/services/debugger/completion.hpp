// What Tab completes at the debugger's prompt: the first word of a line
// from the commands' names, the word after `help` from those and
// `expressions`, and any other word from the registers' and flags' names
// and the symbols read, each in either case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

namespace debugger {

struct Completion {
    // How many bytes before the cursor the word being completed takes.
    std::size_t replaced = 0;
    // The words it may become, each once: the commands in the order help
    // lists them, or the registers, then the symbols in the order of their
    // capitals; and the longest start they share in either case, as the
    // first spells it.
    std::vector<std::string> candidates;
    std::string common;
};

// The completion of the word that ends LINE (the line up to the cursor).
Completion complete_word(std::string_view line);

}  // namespace debugger

}  // namespace torvex
