// The memory an instruction reaches, worked out before it runs from the
// interpreter's own rules and the registers as they are: its operand, the
// pointer of an indirect operand, what it pushes or pulls, and the bank
// hook's copy into the window after a store to the bank register. A
// watchpoint compares these with the ranges it watches. Fetching the
// instruction's own bytes is not an access.
#pragma once

#include <array>
#include <cstdint>

namespace torvex {

namespace debugger {

enum class AccessKind : uint8_t { Read, Write };

// What reached the memory: the instruction itself, the bank hook's copy
// that its store started, or the interrupt entry's pushes.
enum class AccessSource : uint8_t { Instruction, BankCopy, InterruptEntry };

// LENGTH bytes from START in the memory image: a word at 0xFFFF reaches the
// guard byte at 0x10000, as the interpreter's word accesses do.
struct Access {
    uint32_t start;
    uint32_t length;
    AccessKind kind;
    AccessSource source;
};

// An indirect read-modify-write reads the pointer, then reads and writes the
// operand; a PULS of everything with PC is eight transfers.
constexpr std::size_t MOST_ACCESSES = 10;

// Only the first COUNT of the list are set: the debugger works these out
// before every instruction.
struct Accesses {
    std::array<Access, MOST_ACCESSES> list;
    std::size_t count = 0;

    void add(uint32_t start, uint32_t length, AccessKind kind, AccessSource source = AccessSource::Instruction) {
        list[count++] = Access{start, length, kind, source};
    }
};

// The accesses of the instruction at ADDRESS if it ran now; none for an
// instruction the interpreter has no routine for.
Accesses accesses_of(uint16_t address);

// The interrupt entry's twelve pushes below S, S being where it is before
// the entry; a frame pushed across 0x0000 goes on from 0xFFFF.
Accesses interrupt_entry_accesses(uint16_t stack);

}  // namespace debugger

}  // namespace torvex
