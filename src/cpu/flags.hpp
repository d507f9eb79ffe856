// Condition codes: H, N, Z, V and C live in HostFlags at the bit positions of
// the x86 flags as x86-64 reads them, so there each instruction takes them from
// the host's own arithmetic, and elsewhere plain C++ computes the same bits;
// E, F and I live only in the CC byte.
#pragma once

#include <cstdint>

#include "cpu/flags_path.hpp"
#include "cpu/host_flag_bits.hpp"
#include "cpu/state.hpp"

#if TORVEX_X86_STATUS_FLAGS
#include "cpu/host_flags_x86.hpp"
#else
#include "cpu/host_flags_portable.hpp"
#endif

namespace torvex {

#if !TORVEX_X86_STATUS_FLAGS
using namespace portable_flags;
#endif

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

// CC as the machine holds it: the CC byte's control bits with the flags
// kept apart packed in, neither of them changed.
inline uint8_t packed_cc(uint8_t cc, HostFlags hf) {
    return static_cast<uint8_t>((cc & CC_CONTROL) | ((hf & HF_H) << 1) | ((hf & HF_N) >> 4) | ((hf & HF_Z) >> 4) |
                                ((hf & HF_V) >> 7) | (hf & HF_C));
}

// The flags kept apart, from a CC byte.
inline HostFlags unpacked_flags(uint8_t cc) {
    return ((cc & CC_H) >> 1) | ((cc & CC_N) << 4) | ((cc & CC_Z) << 4) | ((cc & CC_V) << 7) | (cc & CC_C);
}

// The same on the state, between runs of cpu_execute (and where a routine
// has put its flags back).
inline uint8_t current_cc() { return packed_cc(cpu.cc.v, cpu.host_flags.v); }

inline void cc_pack() { cpu.cc.v = current_cc(); }

inline void cc_unpack() { cpu.host_flags.v = unpacked_flags(cpu.cc.v); }

// Replaces the flags of MASK with those of a host status word. When all five
// change, the whole word is taken: its other bits carry no meaning.
template <uint32_t MASK>
[[gnu::always_inline]] inline void take_flags(HostFlags& flags, uint32_t host_status) {
    if constexpr (MASK == HF_ALL) flags = host_status;
    else merge_flags<MASK>(flags, host_status & MASK);
}

template <uint32_t MASK, uint32_t VALUE>
[[gnu::always_inline]] inline void set_flags(HostFlags& flags) {
    merge_flags<MASK>(flags, VALUE);
}

// Loads, stores, logic and TST: N and Z from the result, V cleared.
[[gnu::always_inline]] inline void set_nzv8(HostFlags& flags, uint8_t v) { merge_flags<HF_NZV>(flags, NZ_FLAGS[v]); }

inline bool flag(HostFlags flags, uint32_t bit) { return (flags & bit) != 0; }

}  // namespace torvex
