// The debugger's expressions: numbers (hexadecimal bare, after `$` or after
// `0x`; decimal after `#`), symbols, registers and flags, `b@ADDR` and
// `w@ADDR` (the byte and the big-endian word at ADDR, read without side
// effects), the operators `+ - * / % & | ^ ~ << >> ( )` and, for conditions,
// `== != < <= > >= && || !` (1 when true, 0 when false), with C's
// precedence. A word is a register or flag first (in either case), then a
// symbol, then a bare hexadecimal number: `$C` is twelve, `C` the carry.
// Values are 32-bit and wrap. Parentheses and unary operators (`b@` and `w@`
// among them) nest at most 256 levels, as in the assembler's expressions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/debugger/symbols.hpp"

namespace torvex {

namespace debugger {

struct Evaluation {
    bool ok = false;
    uint32_t value = 0;
    // When not ok: the column (1 is the first) and what is wrong there.
    std::size_t column = 0;
    std::string error;
};

// The value of TEXT, the whole of it, with the registers and memory of the
// machine as they are now.
Evaluation evaluate(std::string_view text, const SymbolTable& symbols);

}  // namespace debugger

}  // namespace torvex
