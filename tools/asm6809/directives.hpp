// The assembler directives: ORG, EQU, FCB, FDB, FCC, RMB, FILL, INCLUDE,
// SETDP, END.
#pragma once

#include <string_view>

#include "assembler.hpp"

namespace asm6809 {

using DirectiveHandler = void (*)(Assembler& assembler, const Statement& statement);

struct Directive {
    std::string_view name;
    DirectiveHandler handle;
    bool defines_label;  // the directive gives the line's label its value itself
};

const Directive* find_directive(std::string_view name);  // name in any case

}  // namespace asm6809
