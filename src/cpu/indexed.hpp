// Indexed addressing: the rule that forms the effective address of each
// postbyte. Every indexed instruction has a routine per postbyte with its
// postbyte's rule built in, but for the 5-bit offsets: those of one register
// share a routine, which takes the offset from a table of the postbyte. The
// debugger forms addresses through the same rules.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/state.hpp"

namespace torvex {

// The offset of each postbyte below 0x80 (bits 4-0, a signed number), as the
// 16-bit value added to the register.
constexpr auto FIVE_BIT_OFFSETS = [] {
    std::array<uint16_t, 256> table{};
    for (uint32_t pb = 0; pb < 0x80; ++pb) {
        table[pb] = static_cast<uint16_t>((pb & 0x10) ? (pb & 0x1F) - 32 : pb & 0x1F);
    }
    return table;
}();

// The postbyte whose routine runs POSTBYTE: the 5-bit offsets of a register
// share the routine of offset 0, four routines of an indexed instruction in
// place of 128. That halves the interpreter's compile time, for one load
// from the table more.
constexpr uint8_t routine_postbyte(uint8_t postbyte) { return (postbyte & 0x80) ? postbyte : postbyte & 0x60; }

template <uint8_t PB>
struct EaRule {
    // The effective address, PC at the postbyte on entry and past its offset
    // bytes on return; an increment or decrement is made on the register.
    [[gnu::always_inline]] static Address form(Address& pc, Carried& c) {
        constexpr Reg R = index_register_of(PB);
        constexpr uint8_t form = PB & 0x0F;
        Address address;
        if constexpr (!(PB & 0x80)) {
            address = add16(get16<R>(c), FIVE_BIT_OFFSETS[mem[pc]]);
            pc = add16(pc, 1);
            return address;
        }
        pc = add16(pc, 1);
        if constexpr (PB == 0x8C) {
            const int8_t offset = static_cast<int8_t>(mem[pc]);
            pc = add16(pc, 1);
            address = add16(pc, offset);
        } else if constexpr (PB == 0x8D) {
            const uint32_t offset = read_word(pc);
            pc = add16(pc, 2);
            address = add16(pc, offset);
        } else {
            const Address r = get16<R>(c);
            if constexpr (form == 0x0) {
                address = r;
                set16<R>(c, add16(r, 1));
            } else if constexpr (form == 0x1) {
                address = r;
                set16<R>(c, add16(r, 2));
            } else if constexpr (form == 0x2) {
                address = add16(r, static_cast<uint16_t>(-1));
                set16<R>(c, address);
            } else if constexpr (form == 0x3) {
                address = add16(r, static_cast<uint16_t>(-2));
                set16<R>(c, address);
            } else if constexpr (form == 0x4) {
                address = r;
            } else if constexpr (form == 0x5) {
                address = add16(r, static_cast<int8_t>(accumulator<Reg::B>(c.d)));
            } else if constexpr (form == 0x6) {
                address = add16(r, static_cast<int8_t>(accumulator<Reg::A>(c.d)));
            } else if constexpr (form == 0x8) {
                address = add16(r, static_cast<int8_t>(mem[pc]));
                pc = add16(pc, 1);
            } else if constexpr (form == 0x9) {
                address = add16(r, read_word(pc));
                pc = add16(pc, 2);
            } else {
                static_assert(form == 0xB);
                address = add16(r, static_cast<uint16_t>(c.d));
            }
            if constexpr (PB & 0x10) address = read_word(address);
        }
        return address;
    }

    // The same on the state, for the debugger between instructions.
    static Address form_on_state(Address& pc) {
        Carried c = carried_from_state();
        const Address address = form(pc, c);
        carried_to_state(c);
        return address;
    }

    static constexpr EaRoutine routine() {
        if constexpr (PB != routine_postbyte(PB)) return EaRule<routine_postbyte(PB)>::routine();
        else if constexpr (ea_implemented(PB)) return &form_on_state;
        else return nullptr;
    }
};

}  // namespace torvex
