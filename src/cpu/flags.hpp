// Condition codes: H, N, Z, V and C live in HostFlags at the bit positions of
// the x86 status word, so each instruction takes them straight from the host's
// own arithmetic; E, F and I live only in the CC byte.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/state.hpp"

// HostFlags bits (x86 CF, AF, ZF, SF, OF).
constexpr uint32_t HF_C = 0x0001;
constexpr uint32_t HF_H = 0x0010;
constexpr uint32_t HF_Z = 0x0040;
constexpr uint32_t HF_N = 0x0080;
constexpr uint32_t HF_V = 0x0800;
constexpr uint32_t HF_ALL = HF_C | HF_H | HF_Z | HF_N | HF_V;
constexpr uint32_t HF_NZV = HF_N | HF_Z | HF_V;
constexpr uint32_t HF_NZVC = HF_N | HF_Z | HF_V | HF_C;

// CC byte bits.
constexpr uint8_t CC_E = 0x80;
constexpr uint8_t CC_F = 0x40;
constexpr uint8_t CC_H = 0x20;
constexpr uint8_t CC_I = 0x10;
constexpr uint8_t CC_N = 0x08;
constexpr uint8_t CC_Z = 0x04;
constexpr uint8_t CC_V = 0x02;
constexpr uint8_t CC_C = 0x01;
constexpr uint8_t CC_CONTROL = CC_E | CC_F | CC_I;

inline void cc_pack() {
    const uint32_t hf = cpu.host_flags.v;
    cpu.cc.v = static_cast<uint8_t>((cpu.cc.v & CC_CONTROL) | ((hf & HF_H) << 1) | ((hf & HF_N) >> 4) |
                                    ((hf & HF_Z) >> 4) | ((hf & HF_V) >> 10) | (hf & HF_C));
}

inline void cc_unpack() {
    const uint32_t cc = cpu.cc.v;
    cpu.host_flags.v = ((cc & CC_H) >> 1) | ((cc & CC_N) << 4) | ((cc & CC_Z) << 4) | ((cc & CC_V) << 10) |
                       (cc & CC_C);
}

// Puts BITS (which lie inside MASK) into the flags of MASK, leaving the others.
template <uint32_t MASK>
[[gnu::always_inline]] inline void merge_flags(uint32_t bits) {
    asm("andl %1, %0\n\torl %2, %0" : "+m"(cpu.host_flags.v) : "i"(static_cast<int32_t>(~MASK)), "r"(bits) : "cc");
}

// Replaces the flags of MASK with those of a host status word. When all five
// change, the whole word is stored: its other bits carry no meaning.
template <uint32_t MASK>
[[gnu::always_inline]] inline void take_flags(uint32_t host_status) {
    if constexpr (MASK == HF_ALL) cpu.host_flags.v = host_status;
    else merge_flags<MASK>(host_status & MASK);
}

template <uint32_t MASK, uint32_t VALUE>
[[gnu::always_inline]] inline void set_flags() {
    merge_flags<MASK>(VALUE);
}

// N and Z of each 8-bit value.
constexpr auto NZ_FLAGS = [] {
    std::array<uint8_t, 256> table{};
    for (uint32_t v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>((v & 0x80 ? HF_N : 0) | (v == 0 ? HF_Z : 0));
    return table;
}();

// Loads, stores, logic and TST: N and Z from the result, V cleared.
[[gnu::always_inline]] inline void set_nzv8(uint8_t v) { merge_flags<HF_NZV>(NZ_FLAGS[v]); }

inline bool flag(uint32_t bit) { return (cpu.host_flags.v & bit) != 0; }

// One host instruction on a and the status word it leaves. The 8-bit forms
// work on the operand where it lies (an accumulator or a byte of the image).
// The status word goes through the stack, which is why the interpreter is
// built without a red zone.
#define TORVEX_HOST_BINARY(name, type, insn, place)                                                   \
    inline uint32_t name(type& a, type m) {                                                           \
        uint64_t status;                                                                              \
        asm(insn " %2, %0\n\tpushfq\n\tpopq %1" : place(a), "=r"(status) : "q"(m) : "cc");            \
        return static_cast<uint32_t>(status);                                                         \
    }

// The same with the 6809 carry loaded into the host carry first.
#define TORVEX_HOST_CARRY(name, type, insn)                                                           \
    inline uint32_t name(type& a, type m) {                                                           \
        uint64_t status;                                                                              \
        asm("btl $0, %3\n\t" insn " %2, %0\n\tpushfq\n\tpopq %1"                                      \
            : "+m"(a), "=r"(status)                                                                   \
            : "q"(m), "m"(cpu.host_flags.v)                                                           \
            : "cc");                                                                                  \
        return static_cast<uint32_t>(status);                                                         \
    }

// A comparison: the status word of a - m, with a left as it is.
#define TORVEX_HOST_COMPARE(name, type, insn)                                                         \
    inline uint32_t name(const type& a, type m) {                                                     \
        uint64_t status;                                                                              \
        asm(insn " %2, %1\n\tpushfq\n\tpopq %0" : "=r,r"(status) : "q,m"(a), "qm,q"(m) : "cc");       \
        return static_cast<uint32_t>(status);                                                         \
    }

#define TORVEX_HOST_UNARY(name, type, insn)                                                           \
    inline uint32_t name(type& a) {                                                                   \
        uint64_t status;                                                                              \
        asm(insn " %0\n\tpushfq\n\tpopq %1" : "+m"(a), "=r"(status) : : "cc");                        \
        return static_cast<uint32_t>(status);                                                         \
    }

TORVEX_HOST_BINARY(host_add8, uint8_t, "addb", "+m")
TORVEX_HOST_BINARY(host_sub8, uint8_t, "subb", "+m")
TORVEX_HOST_CARRY(host_adc8, uint8_t, "adcb")
TORVEX_HOST_CARRY(host_sbc8, uint8_t, "sbbb")
TORVEX_HOST_COMPARE(host_cmp8, uint8_t, "cmpb")
TORVEX_HOST_BINARY(host_add16, uint16_t, "addw", "+r")
TORVEX_HOST_BINARY(host_sub16, uint16_t, "subw", "+r")
TORVEX_HOST_COMPARE(host_cmp16, uint16_t, "cmpw")
TORVEX_HOST_UNARY(host_neg8, uint8_t, "negb")
TORVEX_HOST_UNARY(host_inc8, uint8_t, "incb")
TORVEX_HOST_UNARY(host_dec8, uint8_t, "decb")
TORVEX_HOST_UNARY(host_sar8, uint8_t, "sarb")
TORVEX_HOST_UNARY(host_shr8, uint8_t, "shrb")

#undef TORVEX_HOST_BINARY
#undef TORVEX_HOST_CARRY
#undef TORVEX_HOST_COMPARE
#undef TORVEX_HOST_UNARY

// N and Z of a 16-bit result (V and C come out clear).
inline uint32_t host_test16(uint16_t v) {
    uint64_t status;
    asm("testw %1, %1\n\tpushfq\n\tpopq %0" : "=r"(status) : "r"(v) : "cc");
    return static_cast<uint32_t>(status);
}
