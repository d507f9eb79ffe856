// The operand of an indexed instruction, from its postbyte on.
#pragma once

#include <string>

#include "services/disasm/reader.hpp"

namespace torvex {

namespace disasm {

// Reads the postbyte and its offset bytes. False, with nothing read past the
// postbyte, when the interpreter has no routine for the postbyte.
bool indexed_operand(Reader& reader, std::string& operand);

}  // namespace disasm

}  // namespace torvex
