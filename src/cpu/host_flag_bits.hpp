// The HostFlags bits, whichever path computes them: H, N, Z and C at the bit
// positions of the x86 status word (AF, SF, ZF, CF) and V just above them, as
// x86-64 reads its flags into a register (host_flags_x86.hpp).
#pragma once

#include <array>
#include <cstdint>

namespace torvex {

constexpr uint32_t HF_C = 0x0001;
constexpr uint32_t HF_H = 0x0010;
constexpr uint32_t HF_Z = 0x0040;
constexpr uint32_t HF_N = 0x0080;
constexpr uint32_t HF_V = 0x0100;
constexpr uint32_t HF_ALL = HF_C | HF_H | HF_Z | HF_N | HF_V;
constexpr uint32_t HF_NZV = HF_N | HF_Z | HF_V;
constexpr uint32_t HF_NZVC = HF_N | HF_Z | HF_V | HF_C;

// The word of these bits. While cpu_execute runs it travels in a host
// register from routine to routine; cpu.host_flags holds it outside.
using HostFlags = uint32_t;

// A or B where it lies while the chain runs: the high or the low byte of the
// host register that carries D, whose other bits stay as they are. The helpers
// of both paths work on it as on a byte of the image.
template <bool HIGH>
struct DByte {
    uint64_t& d;
};

#if defined(__x86_64__)
// x86-64 names the two bytes of the register (the high one only for the four
// registers that have it, hence "Q"), which the compiler does not use on its
// own: one move reads or writes either byte. This is register access, not a
// condition code: x86-64 keeps it whichever path gives the flags. An operand
// beside a high byte takes no REX prefix, so it is in one of those four too.
template <bool HIGH>
[[gnu::always_inline]] inline uint8_t byte_value(DByte<HIGH> b) {
    uint32_t v;
    if constexpr (HIGH) asm("movzbl %h1, %0" : "=Q"(v) : "Q"(b.d));
    else v = static_cast<uint8_t>(b.d);
    if (v > 0xFF) __builtin_unreachable();
    return static_cast<uint8_t>(v);
}

template <bool HIGH>
[[gnu::always_inline]] inline void set_byte(DByte<HIGH> b, uint8_t v) {
    if constexpr (HIGH) asm("movb %1, %h0" : "+Q"(b.d) : "Qn"(v));
    else asm("movb %1, %b0" : "+q"(b.d) : "qn"(v));
}
#else
constexpr unsigned byte_shift(bool high) { return high ? 8 : 0; }

template <bool HIGH>
[[gnu::always_inline]] inline uint8_t byte_value(DByte<HIGH> b) {
    return static_cast<uint8_t>(b.d >> byte_shift(HIGH));
}

template <bool HIGH>
[[gnu::always_inline]] inline void set_byte(DByte<HIGH> b, uint8_t v) {
    b.d = (b.d & ~(uint64_t{0xFF} << byte_shift(HIGH))) | (uint64_t{v} << byte_shift(HIGH));
}
#endif

[[gnu::always_inline]] inline uint8_t byte_value(const uint8_t& b) { return b; }

[[gnu::always_inline]] inline void set_byte(uint8_t& b, uint8_t v) { b = v; }

// Puts BITS (which lie inside MASK) into the flags of MASK, leaving the others.
template <uint32_t MASK>
[[gnu::always_inline]] inline void merge_flags(HostFlags& flags, uint32_t bits) {
    flags = (flags & ~MASK) | bits;
}

// N and Z of each 8-bit value.
constexpr auto NZ_FLAGS = [] {
    std::array<uint8_t, 256> table{};
    for (uint32_t v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>((v & 0x80 ? HF_N : 0) | (v == 0 ? HF_Z : 0));
    return table;
}();

}  // namespace torvex
