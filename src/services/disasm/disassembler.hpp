// The disassembler: the instruction at an address of a memory image, read
// with the interpreter's own rules (the opcode map and the postbyte rules the
// dispatch tables are built from), in the syntax of torvex-asm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace torvex {

namespace disasm {

// A page prefix, an opcode, a postbyte and a 16-bit offset.
constexpr std::size_t MAX_INSTRUCTION_BYTES = 5;

struct Instruction {
    // The mnemonic padded to six columns and the operand, forcing the
    // encoding that is there wherever the assembler would choose another
    // by itself; "FCB   $xx,..." for bytes the interpreter stops on.
    std::string text;
    uint8_t bytes[MAX_INSTRUCTION_BYTES] = {};
    // The bytes the interpreter fetches for it; for bytes it stops on, those
    // it has fetched when it stops.
    uint8_t length = 0;
    bool implemented = true;
    // False for a short branch whose target lies across the end of the
    // address space and for an instruction that runs past $FFFF: the
    // assembler cannot express those at their address.
    bool placeable = true;
};

// The instruction at ADDRESS of an image of at least 64 KB. Bytes are
// fetched as the interpreter fetches them: an address past $FFFF wraps to
// $0000, but the second byte of a word operand at $FFFF is the byte after
// the address space when MEMORY has one (the interpreter's guard byte; pass
// its whole image for that).
Instruction disassemble(std::span<const uint8_t> memory, uint16_t address);

// "FCB   $xx,$yy,...": bytes as data.
std::string data_text(const uint8_t* bytes, std::size_t length);

}  // namespace disasm

}  // namespace torvex
