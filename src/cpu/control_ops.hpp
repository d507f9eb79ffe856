// Control flow: branch conditions, the stack moves of calls and returns, RTI.
#pragma once

#include <cstdint>

#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/stack_ops.hpp"
#include "cpu/state.hpp"

namespace torvex {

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

[[gnu::always_inline]] inline void push_word_s(Carried& c, uint32_t value) {
    push_onto(c.s, static_cast<uint16_t>(value));
}

[[gnu::always_inline]] inline uint32_t pull_word_s(Carried& c) { return pull_from<uint16_t>(c.s); }

// RTI: pulls CC, the rest of the entire state when E is set, and PC; returns
// PC, and the flags of the CC pulled in FLAGS. Always inlined, as every
// routine that changes the chain's flags is: a call that takes their address
// would keep the routine from ending in a tail call, and a long run of them
// would use up the stack.
[[gnu::always_inline]] inline uint32_t return_from_interrupt(HostFlags& flags, Carried& c) {
    cpu.cc.v = pull_from<uint8_t>(c.s);
    if (cpu.cc.v & CC_E) {
        // Byte by byte, as A and B are stacked: a pair at 0xFFFF wraps without the guard byte.
        const uint8_t a = pull_from<uint8_t>(c.s);
        c.d = (Address{a} << 8) | pull_from<uint8_t>(c.s);
        cpu.dp.v = pull_from<uint8_t>(c.s);
        c.x = pull_from<uint16_t>(c.s);
        cpu.y.v = pull_from<uint16_t>(c.s);
        cpu.u.v = pull_from<uint16_t>(c.s);
    }
    const uint32_t pc = pull_word_s(c);
    flags = unpacked_flags(cpu.cc.v);
    return pc;
}

}  // namespace torvex
