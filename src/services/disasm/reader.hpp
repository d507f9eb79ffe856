// The bytes of one instruction as the interpreter fetches them, and where
// each lies as the assembler counts addresses.
#pragma once

#include <cstdint>
#include <span>

#include "services/disasm/disassembler.hpp"

namespace torvex {

namespace disasm {

struct Reader {
    std::span<const uint8_t> memory;
    uint32_t start;  // the instruction's address
    Instruction& out;

    // The address of the next byte without wrapping: the assembler's count,
    // which may pass $FFFF.
    uint32_t position() const { return start + out.length; }

    uint8_t byte() {
        const uint8_t value = memory[position() & 0xFFFF];
        out.bytes[out.length++] = value;
        return value;
    }

    // As the interpreter's read_word: the first byte where the fetch wrapped
    // to, the second right after it.
    uint16_t word() {
        const uint32_t first = position() & 0xFFFF;
        const uint32_t second = first + 1 < memory.size() ? first + 1 : 0;
        const uint8_t high = memory[first];
        const uint8_t low = memory[second];
        out.bytes[out.length++] = high;
        out.bytes[out.length++] = low;
        return static_cast<uint16_t>(high << 8 | low);
    }
};

}  // namespace disasm

}  // namespace torvex
