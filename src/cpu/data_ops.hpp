// Loads, stores, arithmetic and logic: what each data instruction does to its
// register and operand, and which flags it sets.
#pragma once

#include <cstdint>

#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/opcodes.hpp"
#include "cpu/state.hpp"

namespace torvex {

// A or B, a byte of D.
template <Reg R>
[[gnu::always_inline]] inline DByte<R == Reg::A> accumulator_in(Address& d) {
    // The DByte refers to d rather than copying it, which is how set_accumulator changes one half
    // of D and leaves the other.
    static_assert(R == Reg::A || R == Reg::B);
    return {d};
}

template <Reg R>
[[gnu::always_inline]] inline uint8_t accumulator(Address d) {
    return byte_value(accumulator_in<R>(d));
}

template <Reg R>
[[gnu::always_inline]] inline void set_accumulator(Address& d, uint8_t v) {
    set_byte(accumulator_in<R>(d), v);
}

// The 16-bit registers, carried or in the state.
template <Reg R>
[[gnu::always_inline]] inline Address get16(const Carried& r) {
    // D, X and S come from the carried set because the state's copies are out of date while the
    // chain runs; Y and U live only in the state.
    static_assert(R == Reg::D || R == Reg::X || R == Reg::Y || R == Reg::U || R == Reg::S);
    if constexpr (R == Reg::D) return r.d;
    else if constexpr (R == Reg::X) return r.x;
    else if constexpr (R == Reg::Y) return cpu.y.v;
    else if constexpr (R == Reg::U) return cpu.u.v;
    else return r.s;
}

// V is a 16-bit value.
template <Reg R>
[[gnu::always_inline]] inline void set16(Carried& r, Address v) {
    // Y and U are cut to 16 bits by their casts, but D, X and S take v whole: 0x10000 would leave
    // 0 in Y and a stray upper bit in X, against the rule of Carried.
    static_assert(R == Reg::D || R == Reg::X || R == Reg::Y || R == Reg::U || R == Reg::S);
    if constexpr (R == Reg::D) r.d = v;
    else if constexpr (R == Reg::X) r.x = v;
    else if constexpr (R == Reg::Y) cpu.y.v = static_cast<uint16_t>(v);
    else if constexpr (R == Reg::U) cpu.u.v = static_cast<uint16_t>(v);
    else r.s = v;
}

// An 8-bit register operation with its operand m.
template <Kind K, Reg R>
[[gnu::always_inline]] inline void alu8(HostFlags& flags, Carried& c, uint8_t m) {
    // r refers to the accumulator inside c.d, so the arithmetic helpers leave their result there
    // with no set_byte after them. Adc8 and Sbc8 also take the current flags, for the carry coming
    // in.
    const auto r = accumulator_in<R>(c.d);
    if constexpr (K == Kind::Add8) take_flags<HF_ALL>(flags, host_add8(r, m));
    else if constexpr (K == Kind::Adc8) take_flags<HF_ALL>(flags, host_adc8(r, m, flags));
    else if constexpr (K == Kind::Sub8) take_flags<HF_ALL>(flags, host_sub8(r, m));
    else if constexpr (K == Kind::Cmp8) take_flags<HF_ALL>(flags, host_cmp8(r, m));
    else if constexpr (K == Kind::Sbc8) take_flags<HF_ALL>(flags, host_sbc8(r, m, flags));
    else if constexpr (K == Kind::Bit8) set_nzv8(flags, byte_value(r) & m);
    else {
        uint8_t v;
        if constexpr (K == Kind::And8) v = byte_value(r) & m;
        else if constexpr (K == Kind::Or8) v = byte_value(r) | m;
        else if constexpr (K == Kind::Eor8) v = byte_value(r) ^ m;
        else if constexpr (K == Kind::Ld8) v = m;
        else static_assert(K == Kind::None, "not an 8-bit register operation");
        set_byte(r, v);
        set_nzv8(flags, v);
    }
}

// A 16-bit register operation with its operand m.
template <Kind K, Reg R>
[[gnu::always_inline]] inline void alu16(HostFlags& flags, Carried& c, uint16_t m) {
    if constexpr (K == Kind::Cmp16) {
        // The cast hands over a copy, so comparing cannot change the register. H is not in the
        // mask and keeps its value, here as in the 16-bit sums below.
        take_flags<HF_NZVC>(flags, host_cmp16(static_cast<uint16_t>(get16<R>(c)), m));
    } else if constexpr (K == Kind::Ld16) {
        set16<R>(c, m);
        // C is left out of the mask, so a carry outlives a load between two steps of a longer sum.
        take_flags<HF_NZV>(flags, host_test16(m));
    } else {
        // A working copy that the helper changes in place and set16 puts back, as Y and U are not
        // stored as an Address.
        Address r = get16<R>(c);
        if constexpr (K == Kind::Add16) take_flags<HF_NZVC>(flags, host_add16(r, m));
        else if constexpr (K == Kind::Sub16) take_flags<HF_NZVC>(flags, host_sub16(r, m));
        else static_assert(K == Kind::None, "not a 16-bit register operation");
        set16<R>(c, r);
    }
}

// The one-operand group, on an accumulator (a DByte) or on a byte of memory in place.
template <Kind K, typename Operand>
[[gnu::always_inline]] inline void one_operand(HostFlags& flags, Operand&& v) {
    if constexpr (K == Kind::Neg) take_flags<HF_ALL>(flags, host_neg8(v));
    else if constexpr (K == Kind::Com) {
        // ~ works on an int, so the cast is needed to bring the result back to a byte, fit to
        // index NZ_FLAGS: 0x0F gives 0xF0.
        const uint8_t r = static_cast<uint8_t>(~byte_value(v));
        set_byte(v, r);
        // V is in the mask but not in the value, so it is cleared, while C is set whatever the
        // operand.
        merge_flags<HF_NZVC>(flags, NZ_FLAGS[r] | HF_C);
    } else if constexpr (K == Kind::Lsr) take_flags<HF_N | HF_Z | HF_C>(flags, host_shr8(v));
    else if constexpr (K == Kind::Asr) take_flags<HF_N | HF_Z | HF_C>(flags, host_sar8(v));
    else if constexpr (K == Kind::Ror) {
        const uint8_t old = byte_value(v);
        // The old carry enters at bit 7 and must be read before the merge replaces it: 0x01 with C
        // set gives 0x80, with C set again from the bit shifted out.
        const uint8_t r = static_cast<uint8_t>((old >> 1) | (flag(flags, HF_C) ? 0x80 : 0));
        // The bit shifted out is used as C unshifted, which relies on HF_C being bit 0.
        merge_flags<HF_N | HF_Z | HF_C>(flags, NZ_FLAGS[r] | (old & 1u));
        set_byte(v, r);
    } else if constexpr (K == Kind::Asl) {
        // A left shift is the byte added to itself: 0xC0 gives 0x80 with C set and V clear. The
        // mask leaves out the H such a sum would produce.
        const uint8_t m = byte_value(v);
        take_flags<HF_NZVC>(flags, host_add8(v, m));
    } else if constexpr (K == Kind::Rol) {
        // As Asl, with the old carry added in at bit 0: 0x80 with C set gives 0x01, with C and V
        // set.
        const uint8_t m = byte_value(v);
        take_flags<HF_NZVC>(flags, host_adc8(v, m, flags));
    } else if constexpr (K == Kind::Dec) take_flags<HF_NZV>(flags, host_dec8(v));
    else if constexpr (K == Kind::Inc) take_flags<HF_NZV>(flags, host_inc8(v));
    else if constexpr (K == Kind::Tst) set_nzv8(flags, byte_value(v));
    else if constexpr (K == Kind::Clr) {
        // The result is known, so the flags are constants: Z set, and N, V and C cleared, where a
        // load of zero would keep C.
        set_flags<HF_NZVC, HF_Z>(flags);
        set_byte(v, 0);
    } else static_assert(K == Kind::None, "not a one-operand instruction");
}

// DAA, MUL and SEX are inlined always, as return_from_interrupt is.
[[gnu::always_inline]] inline void op_daa(HostFlags& flags, Carried& c) {
    // Both tests use the byte as it was before correction. 0x9A with H and C clear needs 0x06 for
    // its low digit and 0x60 for being above 0x99; adding 0x66 gives 0x00 with Z and C set.
    const uint32_t a = accumulator<Reg::A>(c.d);
    uint32_t correction = 0;
    if (flag(flags, HF_H) || (a & 0x0F) > 9) correction |= 0x06;
    if (flag(flags, HF_C) || a > 0x99) correction |= 0x60;
    const uint8_t r = static_cast<uint8_t>(a + correction);
    set_accumulator<Reg::A>(c.d, r);
    // Bit 6 of the correction is set exactly when 0x60 was added, so a carry that was already set
    // stays set: 0x12 with C becomes 0x72 with C.
    merge_flags<HF_N | HF_Z | HF_C>(flags, NZ_FLAGS[r] | (correction >> 6 & 1u));
}

[[gnu::always_inline]] inline void op_mul(HostFlags& flags, Carried& c) {
    // Both halves are read before D is overwritten; the largest product, 255 * 255 = 0xFE01, fits
    // in 16 bits.
    const uint16_t d = static_cast<uint16_t>(accumulator<Reg::A>(c.d) * accumulator<Reg::B>(c.d));
    c.d = d;
    // Z covers the whole product, and C is its bit 7, so that adding the carry to A rounds the
    // high byte: 0x10 * 0x08 = 0x0080 sets C, and A rounds from 0 to 1.
    merge_flags<HF_Z | HF_C>(flags, (d == 0 ? HF_Z : 0) | (d >> 7 & 1u));
}

[[gnu::always_inline]] inline void op_sex(HostFlags& flags, Carried& c) {
    // The inner cast keeps B alone, whatever A held, and the outer one cuts the widened sign to 16
    // bits, as Carried requires: 0x1280 becomes 0xFF80, and 0xFF7F becomes 0x007F.
    c.d = static_cast<uint16_t>(static_cast<int8_t>(c.d));
    take_flags<HF_N | HF_Z>(flags, host_test16(static_cast<uint16_t>(c.d)));
}

}  // namespace torvex
