// The condition codes in plain C++: each helper gives the bits that the x86
// instruction of the x86-64 path leaves in CF, AF, ZF, SF and OF, at the
// positions that path reads them into, so every instruction sets the same
// flags whichever path is built.
// Bits x86 leaves undefined or untouched come out clear: the AF of a shift or
// a test, and the CF of INC and DEC (no caller takes any of them).
#pragma once

#include <array>
#include <cstdint>

#include "cpu/host_flag_bits.hpp"

namespace torvex {

namespace portable_flags {

// The flags of r = a + m (+ carry) or r = a - m (- borrow), from r computed
// wide. Bit i of a ^ m ^ r is the carry (or borrow) into bit i: for 8 bits,
// bit 4 of it is H, bit 8 is C, and V is the carry into bit 7 unlike the
// carry out of it; one table gives the three from those bits.
constexpr auto CARRY_FLAGS = [] {
    std::array<uint16_t, 0x191> table{};
    for (uint32_t t = 0; t < table.size(); ++t) {
        const uint32_t into7 = t >> 7 & 1, out7 = t >> 8 & 1;
        table[t] = static_cast<uint16_t>((t & HF_H) | (out7 ? HF_C : 0) | (into7 != out7 ? HF_V : 0));
    }
    return table;
}();

constexpr uint32_t flags8(uint32_t a, uint32_t m, uint32_t r) {
    return NZ_FLAGS[r & 0xFF] | CARRY_FLAGS[(a ^ m ^ r) & 0x190];
}

// On 16 bits one table gives N, V and C from bits 8-16 of r (bit 16 is the
// carry or borrow out of bit 15) and bit 15 of a ^ m (which, with bit 15 of
// r, gives the carry into bit 15); Z comes from the whole result, and H is
// left clear, as no caller takes it from a 16-bit helper.
constexpr auto NVC16_FLAGS = [] {
    std::array<uint16_t, 0x400> table{};
    for (uint32_t t = 0; t < table.size(); ++t) {
        const uint32_t into15 = (t >> 7 ^ t >> 9) & 1, out15 = t >> 8 & 1;
        table[t] = static_cast<uint16_t>((t & 0x80 ? HF_N : 0) | (out15 ? HF_C : 0) | (into15 != out15 ? HF_V : 0));
    }
    return table;
}();

constexpr uint32_t flags16(uint32_t a, uint32_t m, uint32_t r) {
    return NVC16_FLAGS[(r >> 8 & 0x1FF) | ((a ^ m) >> 6 & 0x200)] | ((r & 0xFFFF) == 0 ? HF_Z : 0);
}

// A one-operand instruction's flags depend on its operand alone: one table
// entry per operand value, built from the rule for one value.
template <typename Rule>
constexpr std::array<uint16_t, 256> unary_table(Rule rule) {
    std::array<uint16_t, 256> table{};
    for (uint32_t v = 0; v < 256; ++v) table[v] = static_cast<uint16_t>(rule(v));
    return table;
}

constexpr auto NEG_FLAGS = unary_table([](uint32_t v) { return flags8(0, v, 0 - v); });
constexpr auto INC_FLAGS = unary_table([](uint32_t v) { return flags8(v, 1, v + 1) & ~HF_C; });
constexpr auto DEC_FLAGS = unary_table([](uint32_t v) { return flags8(v, 1, v - 1) & ~HF_C; });
// A shift by one: C is the bit shifted out; x86 sets OF to the operand's bit 7
// for SHR and clears it for SAR.
constexpr auto SHR_FLAGS = unary_table([](uint32_t v) { return NZ_FLAGS[v >> 1] | (v & HF_C) | (v & 0x80 ? HF_V : 0); });
constexpr auto SAR_FLAGS = unary_table([](uint32_t v) { return NZ_FLAGS[(v >> 1) | (v & 0x80)] | (v & HF_C); });

// r = a + m (+ carry, bit 0 of FLAGS) or r = a - m (- borrow), computed wide:
// a keeps its low bits, the flags come from all of them.
template <bool SUBTRACT, bool CARRY_IN, typename T>
inline uint32_t arithmetic(T& a, T m, HostFlags flags = 0) {
    const uint32_t x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(m), c = CARRY_IN ? flags & HF_C : 0;
    const uint32_t r = SUBTRACT ? x - y - c : x + y + c;
    if constexpr (sizeof(T) == 1) {
        a = static_cast<T>(r);
        return flags8(x, y, r);
    } else {
        a = static_cast<T>(r & 0xFFFF);
        return flags16(x, y, r);
    }
}

inline uint32_t host_add8(uint8_t& a, uint8_t m) { return arithmetic<false, false>(a, m); }
inline uint32_t host_adc8(uint8_t& a, uint8_t m, HostFlags flags) { return arithmetic<false, true>(a, m, flags); }
inline uint32_t host_sub8(uint8_t& a, uint8_t m) { return arithmetic<true, false>(a, m); }
inline uint32_t host_sbc8(uint8_t& a, uint8_t m, HostFlags flags) { return arithmetic<true, true>(a, m, flags); }
inline uint32_t host_cmp8(const uint8_t& a, uint8_t m) { return flags8(a, m, uint32_t{a} - m); }

// On a register the chain carries whole, its upper bits zero.
inline uint32_t host_add16(uint64_t& a, uint16_t m) { return arithmetic<false, false>(a, uint64_t{m}); }
inline uint32_t host_sub16(uint64_t& a, uint16_t m) { return arithmetic<true, false>(a, uint64_t{m}); }
inline uint32_t host_cmp16(const uint16_t& a, uint16_t m) { return flags16(a, m, uint32_t{a} - m); }

// A one-operand instruction: its flags from the table of the operand, then
// the new value.
template <const std::array<uint16_t, 256>& FLAGS, typename Step>
inline uint32_t unary_step(uint8_t& a, Step step) {
    const uint32_t flags = FLAGS[a];
    a = static_cast<uint8_t>(step(uint32_t{a}));
    return flags;
}

inline uint32_t host_neg8(uint8_t& a) { return unary_step<NEG_FLAGS>(a, [](uint32_t v) { return 0 - v; }); }
inline uint32_t host_inc8(uint8_t& a) { return unary_step<INC_FLAGS>(a, [](uint32_t v) { return v + 1; }); }
inline uint32_t host_dec8(uint8_t& a) { return unary_step<DEC_FLAGS>(a, [](uint32_t v) { return v - 1; }); }
inline uint32_t host_sar8(uint8_t& a) {
    return unary_step<SAR_FLAGS>(a, [](uint32_t v) { return v >> 1 | (v & 0x80); });
}
inline uint32_t host_shr8(uint8_t& a) { return unary_step<SHR_FLAGS>(a, [](uint32_t v) { return v >> 1; }); }

// The same on A or B, a byte of D's register, taken out and put back.
template <bool HIGH, typename Step>
inline uint32_t in_d(DByte<HIGH> a, Step step) {
    uint8_t v = byte_value(a);
    const uint32_t flags = step(v);
    set_byte(a, v);
    return flags;
}

template <bool HIGH>
inline uint32_t host_add8(DByte<HIGH> a, uint8_t m) { return in_d(a, [m](uint8_t& v) { return host_add8(v, m); }); }
template <bool HIGH>
inline uint32_t host_adc8(DByte<HIGH> a, uint8_t m, HostFlags flags) {
    return in_d(a, [m, flags](uint8_t& v) { return host_adc8(v, m, flags); });
}
template <bool HIGH>
inline uint32_t host_sub8(DByte<HIGH> a, uint8_t m) { return in_d(a, [m](uint8_t& v) { return host_sub8(v, m); }); }
template <bool HIGH>
inline uint32_t host_sbc8(DByte<HIGH> a, uint8_t m, HostFlags flags) {
    return in_d(a, [m, flags](uint8_t& v) { return host_sbc8(v, m, flags); });
}
template <bool HIGH>
inline uint32_t host_cmp8(DByte<HIGH> a, uint8_t m) { return host_cmp8(byte_value(a), m); }
template <bool HIGH>
inline uint32_t host_neg8(DByte<HIGH> a) { return in_d(a, [](uint8_t& v) { return host_neg8(v); }); }
template <bool HIGH>
inline uint32_t host_inc8(DByte<HIGH> a) { return in_d(a, [](uint8_t& v) { return host_inc8(v); }); }
template <bool HIGH>
inline uint32_t host_dec8(DByte<HIGH> a) { return in_d(a, [](uint8_t& v) { return host_dec8(v); }); }
template <bool HIGH>
inline uint32_t host_sar8(DByte<HIGH> a) { return in_d(a, [](uint8_t& v) { return host_sar8(v); }); }
template <bool HIGH>
inline uint32_t host_shr8(DByte<HIGH> a) { return in_d(a, [](uint8_t& v) { return host_shr8(v); }); }

// N and Z of a 16-bit result (V and C come out clear).
inline uint32_t host_test16(uint16_t v) { return flags16(v, 0, v); }

}  // namespace portable_flags

}  // namespace torvex
