// The 6809 mnemonics with their opcodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace asm6809 {

enum class Kind {
    Inherent,        // no operand
    Memory,          // immediate (when it has one), direct, indexed, extended at opcode + 0, 0x10, 0x20, 0x30
    ReadModifyWrite, // direct, indexed, extended at opcode + 0, 0x60, 0x70
    LoadEffective,   // indexed only
    ImmediateOnly,   // ANDCC, ORCC, CWAI
    ShortBranch,     // 8-bit offset
    LongBranch,      // 16-bit offset
    Transfer,        // TFR, EXG
    Stack,           // PSHS, PULS, PSHU, PULU
};

struct Mnemonic {
    std::string name;
    Kind kind;
    uint16_t opcode;               // 0x10xx and 0x11xx carry the page prefix
    uint8_t immediate_bytes = 0;   // size of the immediate operand, 0 for none
    bool implemented = true;       // false: the interpreter stops on it
    char stack_pointer = 0;        // Stack: 'S' or 'U', the pointer that moves
    bool empty_list_implemented = false;  // Stack: the empty mask has a routine
};

const std::vector<Mnemonic>& mnemonics();
const Mnemonic* find_mnemonic(std::string_view name);  // name in any case

// The opcode of each addressing form of a kind, as an offset from the
// mnemonic's opcode; -1 where the kind has no such form.
struct FormOffsets {
    int immediate, direct, indexed, extended;
};
FormOffsets form_offsets(Kind kind);

}  // namespace asm6809
