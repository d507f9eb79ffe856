// The HostFlags bits: H, N, Z, V and C at the bit positions of the x86
// status word (CF, AF, ZF, SF, OF), whichever path computes them.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t HF_C = 0x0001;
constexpr uint32_t HF_H = 0x0010;
constexpr uint32_t HF_Z = 0x0040;
constexpr uint32_t HF_N = 0x0080;
constexpr uint32_t HF_V = 0x0800;
constexpr uint32_t HF_ALL = HF_C | HF_H | HF_Z | HF_N | HF_V;
constexpr uint32_t HF_NZV = HF_N | HF_Z | HF_V;
constexpr uint32_t HF_NZVC = HF_N | HF_Z | HF_V | HF_C;

// The word of these bits. While cpu_execute runs it travels in a host
// register from routine to routine; cpu.host_flags holds it outside.
using HostFlags = uint32_t;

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
