// The rules of the byte that follows some opcodes: the indexed postbyte, the
// register pair of TFR and EXG and the register mask of the stacking
// instructions. The tables are built from them at compile time, and the
// disassembler reads them to know which bytes the interpreter runs.
#pragma once

#include <cstdint>

#include "cpu/opcodes.hpp"

namespace torvex {

// Bits 6-5 of an indexed postbyte.
constexpr Reg index_register_of(uint8_t postbyte) {
    constexpr Reg regs[4] = {Reg::X, Reg::Y, Reg::U, Reg::S};
    return regs[(postbyte >> 5) & 3];
}

constexpr bool ea_implemented(uint8_t postbyte) {
    if (!(postbyte & 0x80)) return true;
    const uint8_t form = postbyte & 0x0F;
    const bool indirect = postbyte & 0x10;
    if (postbyte == 0x8C || postbyte == 0x8D) return true;
    switch (form) {
        case 0x0: case 0x2: return !indirect;
        case 0x1: case 0x3: case 0x4: case 0x5: case 0x6: case 0x8: case 0x9: case 0xB: return true;
        default: return false;
    }
}

// Register codes: 0 D, 1 X, 2 Y, 3 U, 4 S, 5 PC; 8 A, 9 B, 0xA CC, 0xB DP.
constexpr bool pair_implemented(uint8_t postbyte) {
    const uint8_t first = postbyte >> 4, second = postbyte & 0x0F;
    const bool wide = first <= 5 && second <= 5;
    const bool narrow = first >= 8 && first <= 0xB && second >= 8 && second <= 0xB;
    return wide || narrow;
}

// KIND is Pshs, Puls, Pshu or Pulu. PULU with an empty mask is a valid
// instruction that does nothing; the other three with an empty mask are not
// implemented.
constexpr bool stack_mask_implemented(Kind kind, uint8_t mask) { return mask != 0 || kind == Kind::Pulu; }

}  // namespace torvex
