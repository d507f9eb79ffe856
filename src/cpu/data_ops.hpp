// Loads, stores, arithmetic and logic: what each data instruction does to its
// register and operand, and which flags it sets.
#pragma once

#include <cstdint>

#include "cpu/flags.hpp"
#include "cpu/opcodes.hpp"
#include "cpu/state.hpp"

template <Reg R>
[[gnu::always_inline]] inline uint8_t& reg8() {
    static_assert(R == Reg::A || R == Reg::B);
    if constexpr (R == Reg::A) return cpu.a.v;
    else return cpu.b.v;
}

template <Reg R>
[[gnu::always_inline]] inline uint16_t& index_reg() {
    static_assert(R == Reg::X || R == Reg::Y || R == Reg::U || R == Reg::S);
    if constexpr (R == Reg::X) return cpu.x.v;
    else if constexpr (R == Reg::Y) return cpu.y.v;
    else if constexpr (R == Reg::U) return cpu.u.v;
    else return cpu.s.v;
}

template <Reg R>
[[gnu::always_inline]] inline uint16_t get16() {
    if constexpr (R == Reg::D) return static_cast<uint16_t>(read_d());
    else return index_reg<R>();
}

template <Reg R>
[[gnu::always_inline]] inline void set16(uint16_t v) {
    if constexpr (R == Reg::D) write_d(v);
    else index_reg<R>() = v;
}

// An 8-bit register operation with its operand m.
template <Kind K, Reg R>
[[gnu::always_inline]] inline void alu8(HostFlags& flags, uint8_t m) {
    uint8_t& r = reg8<R>();
    if constexpr (K == Kind::Add8) take_flags<HF_ALL>(flags, host_add8(r, m));
    else if constexpr (K == Kind::Adc8) take_flags<HF_ALL>(flags, host_adc8(r, m, flags));
    else if constexpr (K == Kind::Sub8) take_flags<HF_ALL>(flags, host_sub8(r, m));
    else if constexpr (K == Kind::Cmp8) take_flags<HF_ALL>(flags, host_cmp8(r, m));
    else if constexpr (K == Kind::Sbc8) take_flags<HF_ALL>(flags, host_sbc8(r, m, flags));
    else if constexpr (K == Kind::Bit8) set_nzv8(flags, r & m);
    else {
        if constexpr (K == Kind::And8) r &= m;
        else if constexpr (K == Kind::Or8) r |= m;
        else if constexpr (K == Kind::Eor8) r ^= m;
        else if constexpr (K == Kind::Ld8) r = m;
        else static_assert(K == Kind::None, "not an 8-bit register operation");
        set_nzv8(flags, r);
    }
}

// A 16-bit register operation with its operand m.
template <Kind K, Reg R>
[[gnu::always_inline]] inline void alu16(HostFlags& flags, uint16_t m) {
    if constexpr (K == Kind::Cmp16) {
        take_flags<HF_NZVC>(flags, host_cmp16(get16<R>(), m));
    } else if constexpr (K == Kind::Ld16) {
        set16<R>(m);
        take_flags<HF_NZV>(flags, host_test16(m));
    } else {
        uint16_t r = get16<R>();
        if constexpr (K == Kind::Add16) take_flags<HF_NZVC>(flags, host_add16(r, m));
        else if constexpr (K == Kind::Sub16) take_flags<HF_NZVC>(flags, host_sub16(r, m));
        else static_assert(K == Kind::None, "not a 16-bit register operation");
        set16<R>(r);
    }
}

// The one-operand group, on a register or on a byte of memory in place.
template <Kind K>
[[gnu::always_inline]] inline void one_operand(HostFlags& flags, uint8_t& v) {
    if constexpr (K == Kind::Neg) take_flags<HF_ALL>(flags, host_neg8(v));
    else if constexpr (K == Kind::Com) {
        v = static_cast<uint8_t>(~v);
        merge_flags<HF_NZVC>(flags, NZ_FLAGS[v] | HF_C);
    } else if constexpr (K == Kind::Lsr) take_flags<HF_N | HF_Z | HF_C>(flags, host_shr8(v));
    else if constexpr (K == Kind::Asr) take_flags<HF_N | HF_Z | HF_C>(flags, host_sar8(v));
    else if constexpr (K == Kind::Ror) {
        const uint8_t r = static_cast<uint8_t>((v >> 1) | (flag(flags, HF_C) ? 0x80 : 0));
        merge_flags<HF_N | HF_Z | HF_C>(flags, NZ_FLAGS[r] | (v & 1u));
        v = r;
    } else if constexpr (K == Kind::Asl) {
        const uint8_t m = v;
        take_flags<HF_NZVC>(flags, host_add8(v, m));
    } else if constexpr (K == Kind::Rol) {
        const uint8_t m = v;
        take_flags<HF_NZVC>(flags, host_adc8(v, m, flags));
    } else if constexpr (K == Kind::Dec) take_flags<HF_NZV>(flags, host_dec8(v));
    else if constexpr (K == Kind::Inc) take_flags<HF_NZV>(flags, host_inc8(v));
    else if constexpr (K == Kind::Tst) set_nzv8(flags, v);
    else if constexpr (K == Kind::Clr) {
        set_flags<HF_NZVC, HF_Z>(flags);
        v = 0;
    } else static_assert(K == Kind::None, "not a one-operand instruction");
}

// DAA, MUL and SEX are inlined always, as return_from_interrupt is.
[[gnu::always_inline]] inline void op_daa(HostFlags& flags) {
    const uint32_t a = cpu.a.v;
    uint32_t correction = 0;
    if (flag(flags, HF_H) || (a & 0x0F) > 9) correction |= 0x06;
    if (flag(flags, HF_C) || a > 0x99) correction |= 0x60;
    const uint8_t r = static_cast<uint8_t>(a + correction);
    cpu.a.v = r;
    merge_flags<HF_N | HF_Z | HF_C>(flags, NZ_FLAGS[r] | (correction >> 6 & 1u));
}

[[gnu::always_inline]] inline void op_mul(HostFlags& flags) {
    const uint16_t d = static_cast<uint16_t>(cpu.a.v * cpu.b.v);
    write_d(d);
    merge_flags<HF_Z | HF_C>(flags, (d == 0 ? HF_Z : 0) | (d >> 7 & 1u));
}

[[gnu::always_inline]] inline void op_sex(HostFlags& flags) {
    cpu.a.v = (cpu.b.v & 0x80) ? 0xFF : 0x00;
    take_flags<HF_N | HF_Z>(flags, host_test16(static_cast<uint16_t>(read_d())));
}
