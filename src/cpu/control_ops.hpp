// Control flow: branch conditions, the stack moves of calls and returns, RTI.
#pragma once

#include <cstdint>

#include "cpu/flags.hpp"
#include "cpu/stack_ops.hpp"
#include "cpu/state.hpp"

constexpr uint32_t IDLE_LOOP_ADDRESS = 0x8126;
constexpr uint32_t IRQ_VECTOR = 0xFFF8;
constexpr uint32_t RESET_VECTOR = 0xFFFE;

// The branch condition of the low nibble of a branch opcode.
template <uint8_t CONDITION>
[[gnu::always_inline]] inline bool branch_taken(HostFlags hf) {
    const bool c = hf & HF_C, z = hf & HF_Z, n = hf & HF_N, v = hf & HF_V;
    if constexpr (CONDITION == 0x0) return true;
    else if constexpr (CONDITION == 0x1) return false;
    else if constexpr (CONDITION == 0x2) return !(c || z);
    else if constexpr (CONDITION == 0x3) return c || z;
    else if constexpr (CONDITION == 0x4) return !c;
    else if constexpr (CONDITION == 0x5) return c;
    else if constexpr (CONDITION == 0x6) return !z;
    else if constexpr (CONDITION == 0x7) return z;
    else if constexpr (CONDITION == 0x8) return !v;
    else if constexpr (CONDITION == 0x9) return v;
    else if constexpr (CONDITION == 0xA) return !n;
    else if constexpr (CONDITION == 0xB) return n;
    else if constexpr (CONDITION == 0xC) return n == v;
    else if constexpr (CONDITION == 0xD) return n != v;
    else if constexpr (CONDITION == 0xE) return !z && n == v;
    else return z || n != v;
}

[[gnu::always_inline]] inline void push_word_s(uint32_t value) {
    Address sp = cpu.s.v;
    push_onto(sp, static_cast<uint16_t>(value));
    cpu.s.v = static_cast<uint16_t>(sp);
}

[[gnu::always_inline]] inline uint32_t pull_word_s() {
    Address sp = cpu.s.v;
    const uint16_t value = pull_from<uint16_t>(sp);
    cpu.s.v = static_cast<uint16_t>(sp);
    return value;
}

[[gnu::always_inline]] inline uint8_t pull_byte_s() {
    const uint8_t value = mem[cpu.s.v];
    cpu.s.v = static_cast<uint16_t>(cpu.s.v + 1);
    return value;
}

// RTI: pulls CC, the rest of the entire state when E is set, and PC; returns
// PC, and the flags of the CC pulled in FLAGS. Always inlined, as every
// routine that changes the chain's flags is: a call that takes their address
// would keep the routine from ending in a tail call, and a long run of them
// would use up the stack.
[[gnu::always_inline]] inline uint32_t return_from_interrupt(HostFlags& flags) {
    cpu.cc.v = pull_byte_s();
    if (cpu.cc.v & CC_E) {
        cpu.a.v = pull_byte_s();
        cpu.b.v = pull_byte_s();
        cpu.dp.v = pull_byte_s();
        cpu.x.v = static_cast<uint16_t>(pull_word_s());
        cpu.y.v = static_cast<uint16_t>(pull_word_s());
        cpu.u.v = static_cast<uint16_t>(pull_word_s());
    }
    const uint32_t pc = pull_word_s();
    flags = unpacked_flags(cpu.cc.v);
    return pc;
}

