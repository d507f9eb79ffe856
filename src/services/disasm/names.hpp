// The names the assembler reads: mnemonics, registers and register lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cpu/opcodes.hpp"

namespace torvex {

namespace disasm {

std::string_view register_name(Reg reg);

// The mnemonic of an opcode with a routine: its kind, with the register the
// opcode works on and, for the branches, the condition.
std::string mnemonic_of(const OpInfo& info);

// A register code of a TFR or EXG postbyte that has a routine.
std::string_view transfer_register_name(uint8_t code);

// The registers of a PSHS, PULS, PSHU or PULU mask, lowest bit first; bit 6
// is the other stack pointer.
std::string register_list(Kind kind, uint8_t mask);

}  // namespace disasm

}  // namespace torvex
