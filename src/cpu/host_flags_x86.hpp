// The condition codes from the x86-64 status word: each helper is one host
// instruction whose status word is read back with pushf.
#pragma once

#include <cstdint>

#include "cpu/host_flag_bits.hpp"

// One host instruction on a and the status word it leaves. The accumulators
// travel in host registers; a one-operand instruction works on its operand
// where it lies (an accumulator or a byte of the image).
// The status word goes through the stack, which is why the interpreter is
// built without a red zone.
#define TORVEX_HOST_BINARY(name, type, insn, place)                                                   \
    inline uint32_t name(type& a, type m) {                                                           \
        uint64_t status;                                                                              \
        asm(insn " %2, %0\n\tpushfq\n\tpopq %1" : place(a), "=r"(status) : "q"(m) : "cc");            \
        return static_cast<uint32_t>(status);                                                         \
    }

// The same with the 6809 carry, bit 0 of FLAGS, loaded into the host carry first.
#define TORVEX_HOST_CARRY(name, type, insn)                                                           \
    inline uint32_t name(type& a, type m, HostFlags flags) {                                          \
        uint64_t status;                                                                              \
        asm("btl $0, %k3\n\t" insn " %2, %0\n\tpushfq\n\tpopq %1"                                     \
            : "+q"(a), "=r"(status)                                                                   \
            : "q"(m), "r"(flags)                                                                      \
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
        asm(insn " %0\n\tpushfq\n\tpopq %1" : "+qm"(a), "=r"(status) : : "cc");                        \
        return static_cast<uint32_t>(status);                                                         \
    }

TORVEX_HOST_BINARY(host_add8, uint8_t, "addb", "+q")
TORVEX_HOST_BINARY(host_sub8, uint8_t, "subb", "+q")
TORVEX_HOST_CARRY(host_adc8, uint8_t, "adcb")
TORVEX_HOST_CARRY(host_sbc8, uint8_t, "sbbb")
TORVEX_HOST_COMPARE(host_cmp8, uint8_t, "cmpb")
// The 16-bit forms on a register the chain carries whole: its upper bits stay zero.
#define TORVEX_HOST_BINARY_WIDE(name, insn)                                                           \
    inline uint32_t name(uint64_t& a, uint16_t m) {                                                   \
        uint64_t status;                                                                              \
        asm(insn " %w2, %w0\n\tpushfq\n\tpopq %1" : "+r"(a), "=r"(status) : "r"(m) : "cc");             \
        return static_cast<uint32_t>(status);                                                         \
    }

TORVEX_HOST_BINARY_WIDE(host_add16, "addw")
TORVEX_HOST_BINARY_WIDE(host_sub16, "subw")
TORVEX_HOST_COMPARE(host_cmp16, uint16_t, "cmpw")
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
        uint64_t status;                                                                              \
        if constexpr (HIGH)                                                                           \
            asm(insn " %2, %h0\n\tpushfq\n\tpopq %1" : "+Q"(a.d), "=r"(status) : "Qn"(m) : "cc");        \
        else                                                                                          \
            asm(insn " %2, %b0\n\tpushfq\n\tpopq %1" : "+q"(a.d), "=r"(status) : "qn"(m) : "cc");        \
        return static_cast<uint32_t>(status);                                                         \
    }

#define TORVEX_HOST_CARRY_IN_D(name, insn)                                                             \
    template <bool HIGH>                                                                              \
    inline uint32_t name(DByte<HIGH> a, uint8_t m, HostFlags flags) {                                 \
        uint64_t status;                                                                              \
        if constexpr (HIGH)                                                                           \
            asm("btl $0, %k3\n\t" insn " %2, %h0\n\tpushfq\n\tpopq %1"                                \
                : "+Q"(a.d), "=r"(status)                                                             \
                : "Q"(m), "r"(flags)                                                                  \
                : "cc");                                                                              \
        else                                                                                          \
            asm("btl $0, %k3\n\t" insn " %2, %b0\n\tpushfq\n\tpopq %1"                                \
                : "+q"(a.d), "=r"(status)                                                             \
                : "q"(m), "r"(flags)                                                                  \
                : "cc");                                                                              \
        return static_cast<uint32_t>(status);                                                         \
    }

#define TORVEX_HOST_UNARY_IN_D(name, insn)                                                             \
    template <bool HIGH>                                                                              \
    inline uint32_t name(DByte<HIGH> a) {                                                             \
        uint64_t status;                                                                              \
        if constexpr (HIGH) asm(insn " %h0\n\tpushfq\n\tpopq %1" : "+Q"(a.d), "=r"(status) : : "cc");     \
        else asm(insn " %b0\n\tpushfq\n\tpopq %1" : "+q"(a.d), "=r"(status) : : "cc");                   \
        return static_cast<uint32_t>(status);                                                         \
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
    uint64_t status;
    if constexpr (HIGH) asm("cmpb %2, %h1\n\tpushfq\n\tpopq %0" : "=r"(status) : "Q"(a.d), "Qn"(m) : "cc");
    else asm("cmpb %2, %b1\n\tpushfq\n\tpopq %0" : "=r"(status) : "q"(a.d), "qn"(m) : "cc");
    return static_cast<uint32_t>(status);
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
    uint64_t status;
    asm("testw %1, %1\n\tpushfq\n\tpopq %0" : "=r"(status) : "r"(v) : "cc");
    return static_cast<uint32_t>(status);
}
