// The opcode map of the three pages as rules: what each opcode byte is, in
// which addressing form and on which register. Evaluated at compile time only.
#pragma once

#include <cstdint>

namespace torvex {

// The order of the groups is part of the rules: is_16bit and is_one_operand test ranges of it, so
// a new kind must go inside the group it belongs to. None comes first and marks a byte that is no
// instruction.
enum class Kind : uint8_t {
    None,
    // 8-bit register and memory operand
    Sub8, Cmp8, Sbc8, And8, Bit8, Ld8, St8, Eor8, Adc8, Or8, Add8,
    // 16-bit register and memory operand
    Sub16, Add16, Cmp16, Ld16, St16,
    // one-operand group
    Neg, Com, Lsr, Ror, Asr, Asl, Rol, Dec, Inc, Tst, Clr,
    // control flow
    Jmp, Jsr, Bsr, Branch, LongBranch, Lbsr, Rts, Rti,
    // the rest
    Lea, Page2, Page3, Nop, Sync, Daa, Orcc, Andcc, Sex, Abx, Mul,
    Exg, Tfr, Pshs, Puls, Pshu, Pulu,
};

enum class Mode : uint8_t { Inherent, Immediate, Direct, Indexed, Extended, Relative };

enum class Reg : uint8_t { None, A, B, D, X, Y, U, S };

struct OpInfo {
    Kind kind = Kind::None;
    // Stays Inherent also for TFR, EXG and the stacking instructions, although a postbyte follows
    // them.
    Mode mode = Mode::Inherent;
    Reg reg = Reg::None;
    uint8_t condition = 0;  // branches: the low nibble of the opcode
};

// Covers the register and memory group only; Lea, Abx and Sex work on 16-bit registers too but lie
// outside the range.
constexpr bool is_16bit(Kind k) { return k >= Kind::Sub16 && k <= Kind::St16; }

// Jmp shares the opcode rows of this group but stands after Clr in the enum, so it is not counted.
constexpr bool is_one_operand(Kind k) { return k >= Kind::Neg && k <= Kind::Clr; }

// Columns 0x80-0xFF: the operation by low nibble, A side (rows 8-B) and B side (rows C-F).
constexpr OpInfo register_column(uint8_t op) {
    constexpr Mode modes[4] = {Mode::Immediate, Mode::Direct, Mode::Indexed, Mode::Extended};
    // Bits 5-4 give the mode on both sides: 0x8E and 0xCE both pick entry 0, Immediate, and 0xBE
    // and 0xFE both pick entry 3, Extended.
    const Mode mode = modes[(op >> 4) & 3];
    const bool b_side = (op & 0x40) != 0;
    const Reg acc = b_side ? Reg::B : Reg::A;
    const bool imm = mode == Mode::Immediate;
    switch (op & 0x0F) {
        case 0x0: return {Kind::Sub8, mode, acc};
        case 0x1: return {Kind::Cmp8, mode, acc};
        case 0x2: return {Kind::Sbc8, mode, acc};
        // This column works on D on both sides, so acc is not used: 0x83 subtracts and 0xC3 adds.
        case 0x3: return {b_side ? Kind::Add16 : Kind::Sub16, mode, Reg::D};
        case 0x4: return {Kind::And8, mode, acc};
        case 0x5: return {Kind::Bit8, mode, acc};
        case 0x6: return {Kind::Ld8, mode, acc};
        // A store has no immediate form, so 0x87 and 0xC7 are empty, as are 0xCD, 0x8F and 0xCF
        // below.
        case 0x7: return imm ? OpInfo{} : OpInfo{Kind::St8, mode, acc};
        case 0x8: return {Kind::Eor8, mode, acc};
        case 0x9: return {Kind::Adc8, mode, acc};
        case 0xA: return {Kind::Or8, mode, acc};
        case 0xB: return {Kind::Add8, mode, acc};
        case 0xC: return b_side ? OpInfo{Kind::Ld16, mode, Reg::D} : OpInfo{Kind::Cmp16, mode, Reg::X};
        // The A side holds the calls: 0x8D, where the immediate form would be, is the relative
        // BSR, and 0x9D, 0xAD and 0xBD are JSR. The B side stores D.
        case 0xD:
            if (b_side) return imm ? OpInfo{} : OpInfo{Kind::St16, mode, Reg::D};
            return imm ? OpInfo{Kind::Bsr, Mode::Relative} : OpInfo{Kind::Jsr, mode};
        case 0xE: return {Kind::Ld16, mode, b_side ? Reg::U : Reg::X};
        default: return imm ? OpInfo{} : OpInfo{Kind::St16, mode, b_side ? Reg::U : Reg::X};
    }
}

// Rows 0x00 and 0x40-0x7F: the one-operand group (and JMP) by low nibble.
constexpr OpInfo one_operand_row(uint8_t op) {
    // The gaps at 1, 2, 5 and B give a result whose kind is None while mode and register may still
    // be filled in, as for 0x41. Whether an opcode exists is therefore told by the kind alone.
    constexpr Kind kinds[16] = {Kind::Neg,  Kind::None, Kind::None, Kind::Com, Kind::Lsr, Kind::None,
                                Kind::Ror,  Kind::Asr,  Kind::Asl,  Kind::Rol, Kind::Dec, Kind::None,
                                Kind::Inc,  Kind::Tst,  Kind::Jmp,  Kind::Clr};
    const Kind kind = kinds[op & 0x0F];
    switch (op >> 4) {
        case 0x0: return {kind, Mode::Direct};
        // A jump needs an address, which the inherent rows do not have: 0x4E and 0x5E are empty,
        // while 0x0E, 0x6E and 0x7E are jumps.
        case 0x4: return kind == Kind::Jmp ? OpInfo{} : OpInfo{kind, Mode::Inherent, Reg::A};
        case 0x5: return kind == Kind::Jmp ? OpInfo{} : OpInfo{kind, Mode::Inherent, Reg::B};
        case 0x6: return {kind, Mode::Indexed};
        default: return {kind, Mode::Extended};
    }
}

constexpr OpInfo page0(uint8_t op) {
    if (op >= 0x80) return register_column(op);
    if (op < 0x10 || op >= 0x40) return one_operand_row(op);
    if (op >= 0x20 && op < 0x30) return {Kind::Branch, Mode::Relative, Reg::None, uint8_t(op & 0x0F)};
    // The tests above have taken the other rows, so only 0x10-0x1F and 0x30-0x3F arrive here.
    switch (op) {
        case 0x10: return {Kind::Page2};
        case 0x11: return {Kind::Page3};
        case 0x12: return {Kind::Nop};
        case 0x13: return {Kind::Sync};
        // Condition 0 is the one 0x20 has, the branch that is always taken. Its long form sits on
        // page 0, which is why the range in page2 begins after 0x20.
        case 0x16: return {Kind::LongBranch, Mode::Relative, Reg::None, 0};
        case 0x17: return {Kind::Lbsr, Mode::Relative};
        case 0x19: return {Kind::Daa};
        case 0x1A: return {Kind::Orcc, Mode::Immediate};
        case 0x1C: return {Kind::Andcc, Mode::Immediate};
        case 0x1D: return {Kind::Sex};
        case 0x1E: return {Kind::Exg};
        case 0x1F: return {Kind::Tfr};
        case 0x30: return {Kind::Lea, Mode::Indexed, Reg::X};
        case 0x31: return {Kind::Lea, Mode::Indexed, Reg::Y};
        case 0x32: return {Kind::Lea, Mode::Indexed, Reg::S};
        case 0x33: return {Kind::Lea, Mode::Indexed, Reg::U};
        case 0x34: return {Kind::Pshs};
        case 0x35: return {Kind::Puls};
        case 0x36: return {Kind::Pshu};
        case 0x37: return {Kind::Pulu};
        case 0x39: return {Kind::Rts};
        case 0x3A: return {Kind::Abx};
        case 0x3B: return {Kind::Rti};
        case 0x3D: return {Kind::Mul};
        default: return {};
    }
}

// Page 2 (after 0x10): long conditional branches and the Y, S and D forms.
constexpr OpInfo page2(uint8_t op) {
    if (op > 0x20 && op < 0x30) return {Kind::LongBranch, Mode::Relative, Reg::None, uint8_t(op & 0x0F)};
    if (op < 0x80) return {};
    // Lends its mode to the forms below, and in column F also its gap: 0x8F and 0xCF have no kind
    // on page 0 and so none here.
    const OpInfo base = register_column(op);
    const bool b_side = (op & 0x40) != 0;
    switch (op & 0x0F) {
        // The compare with D takes the place SUBD has on page 0, so 0x10 0x83 is an immediate
        // CMPD; nothing takes the place of ADDD.
        case 0x3: return b_side ? OpInfo{} : OpInfo{Kind::Cmp16, base.mode, Reg::D};
        case 0xC: return b_side ? OpInfo{} : OpInfo{Kind::Cmp16, base.mode, Reg::Y};
        case 0xE: return {Kind::Ld16, base.mode, b_side ? Reg::S : Reg::Y};
        case 0xF: return base.kind == Kind::None ? base : OpInfo{Kind::St16, base.mode, b_side ? Reg::S : Reg::Y};
        default: return {};
    }
}

// Page 3 (after 0x11): CMPU and CMPS.
constexpr OpInfo page3(uint8_t op) {
    // Bit 6 marks the B side, which is empty on this page. With it ruled out, 0xB3 becomes an
    // extended CMPU and 0xBC an extended CMPS.
    if (op < 0x80 || (op & 0x40) != 0) return {};
    const Mode mode = register_column(op).mode;
    switch (op & 0x0F) {
        case 0x3: return {Kind::Cmp16, mode, Reg::U};
        case 0xC: return {Kind::Cmp16, mode, Reg::S};
        default: return {};
    }
}

// Pages are numbered 0, 2 and 3 after their prefixes. Any other number, 1 included, is answered by
// the rules of page 3.
constexpr OpInfo describe(int page, uint8_t op) {
    return page == 0 ? page0(op) : page == 2 ? page2(op) : page3(op);
}

}  // namespace torvex
