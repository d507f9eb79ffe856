// The condition codes from the x86-64 status word: each helper is one host
// instruction whose flags are read back into a register.
#pragma once

#include <cstdint>

#include "cpu/host_flag_bits.hpp"

namespace torvex {

// One host instruction on a and the flags it leaves, read with seto and lahf
// (pushf costs several times as much): OF in AL and SF, ZF, AF, PF and CF in
// AH, swapped by the rotation into the HostFlags positions. The operand m
// comes in the same register, zero-extended, so the flags' bits above those
// come out clear, and its value is used up before the flags overwrite it.
// The accumulators travel in host registers; a one-operand instruction works
// on its operand where it lies (an accumulator or a byte of the image).
#define TORVEX_READ_STATUS(n) "\n\tseto %b" #n "\n\tlahf\n\trorw $8, %w" #n

#define TORVEX_HOST_BINARY(name, type, insn, place)                                                   \
    inline uint32_t name(type& a, type m) {                                                           \
        uint32_t status = m;                                                                          \
        asm(insn " %b1, %0" TORVEX_READ_STATUS(1) : place(a), "+a"(status) : : "cc");                 \
        return status;                                                                                \
    }

// The same with the 6809 carry, bit 0 of FLAGS, loaded into the host carry first.
#define TORVEX_HOST_CARRY(name, type, insn)                                                           \
    inline uint32_t name(type& a, type m, HostFlags flags) {                                          \
        uint32_t status = m;                                                                          \
        asm("btl $0, %k2\n\t" insn " %b1, %0" TORVEX_READ_STATUS(1)                                   \
            : "+q"(a), "+a"(status)                                                                   \
            : "r"(flags)                                                                              \
            : "cc");                                                                                  \
        return status;                                                                                \
    }

// A comparison: the flags of a - m, with a left as it is.
#define TORVEX_HOST_COMPARE(name, type, insn, width)                                                  \
    inline uint32_t name(const type& a, type m) {                                                     \
        uint32_t status = m;                                                                          \
        asm(insn " %" width "0, %1" TORVEX_READ_STATUS(0) : "+a"(status) : "qm"(a) : "cc");            \
        return status;                                                                                \
    }

// A one-operand instruction has no operand to share the register: it is
// cleared first (before the instruction, as clearing changes the flags).
#define TORVEX_HOST_UNARY(name, type, insn)                                                           \
    inline uint32_t name(type& a) {                                                                   \
        uint32_t status;                                                                              \
        asm("xorl %k1, %k1\n\t" insn " %0" TORVEX_READ_STATUS(1) : "+qm"(a), "=&a"(status) : : "cc");   \
        return status;                                                                                \
    }

TORVEX_HOST_BINARY(host_add8, uint8_t, "addb", "+q")
TORVEX_HOST_BINARY(host_sub8, uint8_t, "subb", "+q")
TORVEX_HOST_CARRY(host_adc8, uint8_t, "adcb")
TORVEX_HOST_CARRY(host_sbc8, uint8_t, "sbbb")
TORVEX_HOST_COMPARE(host_cmp8, uint8_t, "cmpb", "b")
// The 16-bit forms on a register the chain carries whole: its upper bits stay zero.
#define TORVEX_HOST_BINARY_WIDE(name, insn)                                                           \
    inline uint32_t name(uint64_t& a, uint16_t m) {                                                   \
        uint32_t status = m;                                                                          \
        asm(insn " %w1, %w0" TORVEX_READ_STATUS(1) : "+r"(a), "+a"(status) : : "cc");                 \
        return status;                                                                                \
    }

TORVEX_HOST_BINARY_WIDE(host_add16, "addw")
TORVEX_HOST_BINARY_WIDE(host_sub16, "subw")
TORVEX_HOST_COMPARE(host_cmp16, uint16_t, "cmpw", "w")
TORVEX_HOST_UNARY(host_neg8, uint8_t, "negb")
TORVEX_HOST_UNARY(host_inc8, uint8_t, "incb")
TORVEX_HOST_UNARY(host_dec8, uint8_t, "decb")
TORVEX_HOST_UNARY(host_sar8, uint8_t, "sarb")
TORVEX_HOST_UNARY(host_shr8, uint8_t, "shrb")

// The same on A or B where they lie, a byte of D's register: the high byte is
// one of the four with a name of its own (hence "Q"), and an instruction that
// names it takes no REX prefix, so its operand too is in one of those four or
// an immediate.
#define TORVEX_HOST_BINARY_IN_D(name, insn)                                                            \
    template <bool HIGH>                                                                              \
    inline uint32_t name(DByte<HIGH> a, uint8_t m) {                                                  \
        uint32_t status = m;                                                                          \
        if constexpr (HIGH) asm(insn " %b1, %h0" TORVEX_READ_STATUS(1) : "+Q"(a.d), "+a"(status) : : "cc"); \
        else asm(insn " %b1, %b0" TORVEX_READ_STATUS(1) : "+q"(a.d), "+a"(status) : : "cc");             \
        return status;                                                                                \
    }

#define TORVEX_HOST_CARRY_IN_D(name, insn)                                                             \
    template <bool HIGH>                                                                              \
    inline uint32_t name(DByte<HIGH> a, uint8_t m, HostFlags flags) {                                 \
        uint32_t status = m;                                                                          \
        if constexpr (HIGH)                                                                           \
            asm("btl $0, %k2\n\t" insn " %b1, %h0" TORVEX_READ_STATUS(1)                              \
                : "+Q"(a.d), "+a"(status)                                                             \
                : "r"(flags)                                                                          \
                : "cc");                                                                              \
        else                                                                                          \
            asm("btl $0, %k2\n\t" insn " %b1, %b0" TORVEX_READ_STATUS(1)                              \
                : "+q"(a.d), "+a"(status)                                                             \
                : "r"(flags)                                                                          \
                : "cc");                                                                              \
        return status;                                                                                \
    }

#define TORVEX_HOST_UNARY_IN_D(name, insn)                                                             \
    template <bool HIGH>                                                                              \
    inline uint32_t name(DByte<HIGH> a) {                                                             \
        uint32_t status;                                                                              \
        if constexpr (HIGH)                                                                           \
            asm("xorl %k1, %k1\n\t" insn " %h0" TORVEX_READ_STATUS(1) : "+Q"(a.d), "=&a"(status) : : "cc"); \
        else asm("xorl %k1, %k1\n\t" insn " %b0" TORVEX_READ_STATUS(1) : "+q"(a.d), "=&a"(status) : : "cc"); \
        return status;                                                                                \
    }

TORVEX_HOST_BINARY_IN_D(host_add8, "addb")
TORVEX_HOST_BINARY_IN_D(host_sub8, "subb")
TORVEX_HOST_CARRY_IN_D(host_adc8, "adcb")
TORVEX_HOST_CARRY_IN_D(host_sbc8, "sbbb")
TORVEX_HOST_UNARY_IN_D(host_neg8, "negb")
TORVEX_HOST_UNARY_IN_D(host_inc8, "incb")
TORVEX_HOST_UNARY_IN_D(host_dec8, "decb")
TORVEX_HOST_UNARY_IN_D(host_sar8, "sarb")
TORVEX_HOST_UNARY_IN_D(host_shr8, "shrb")

template <bool HIGH>
inline uint32_t host_cmp8(DByte<HIGH> a, uint8_t m) {
    uint32_t status = m;
    if constexpr (HIGH) asm("cmpb %b0, %h1" TORVEX_READ_STATUS(0) : "+a"(status) : "Q"(a.d) : "cc");
    else asm("cmpb %b0, %b1" TORVEX_READ_STATUS(0) : "+a"(status) : "q"(a.d) : "cc");
    return status;
}

#undef TORVEX_HOST_BINARY_WIDE
#undef TORVEX_HOST_BINARY_IN_D
#undef TORVEX_HOST_CARRY_IN_D
#undef TORVEX_HOST_UNARY_IN_D
#undef TORVEX_HOST_BINARY
#undef TORVEX_HOST_CARRY
#undef TORVEX_HOST_COMPARE
#undef TORVEX_HOST_UNARY

// N and Z of a 16-bit result (V and C come out clear).
inline uint32_t host_test16(uint16_t v) {
    uint32_t status = v;
    asm("testw %w0, %w0" TORVEX_READ_STATUS(0) : "+a"(status) : : "cc");
    return status;
}

#undef TORVEX_READ_STATUS

}  // namespace torvex
