/*
 * Builds the text of mnemonics and register operands from decoded opcode details and postbyte
 * fields. mnemonic_of joins a base name from the kind, a condition for the conditional branch
 * kinds, and the register's name; the other functions serve operands. All of it is table lookup
 * without state, and an empty string stands where there is no name.
 */
#include "services/disasm/names.hpp"

#include <array>

namespace torvex {

namespace disasm {

namespace {

// By the low nibble of the branch opcode.
constexpr std::array<std::string_view, 16> CONDITIONS = {"RA", "RN", "HI", "LS", "CC", "CS", "NE", "EQ",
                                                         "VC", "VS", "PL", "MI", "GE", "LT", "GT", "LE"};

// Kinds that differ only in width share a name, since the register appended later tells them
// apart: LD becomes LDA or LDX. Kinds not listed give an empty name.
std::string_view base_name(Kind kind) {
    switch (kind) {
        case Kind::Sub8: case Kind::Sub16: return "SUB";
        case Kind::Cmp8: case Kind::Cmp16: return "CMP";
        case Kind::Sbc8: return "SBC";
        case Kind::And8: return "AND";
        case Kind::Bit8: return "BIT";
        case Kind::Ld8: case Kind::Ld16: return "LD";
        case Kind::St8: case Kind::St16: return "ST";
        case Kind::Eor8: return "EOR";
        case Kind::Adc8: return "ADC";
        case Kind::Or8: return "OR";
        case Kind::Add8: case Kind::Add16: return "ADD";
        case Kind::Neg: return "NEG";
        case Kind::Com: return "COM";
        case Kind::Lsr: return "LSR";
        case Kind::Ror: return "ROR";
        case Kind::Asr: return "ASR";
        case Kind::Asl: return "ASL";
        case Kind::Rol: return "ROL";
        case Kind::Dec: return "DEC";
        case Kind::Inc: return "INC";
        case Kind::Tst: return "TST";
        case Kind::Clr: return "CLR";
        case Kind::Jmp: return "JMP";
        case Kind::Jsr: return "JSR";
        case Kind::Bsr: return "BSR";
        case Kind::Branch: return "B";
        case Kind::LongBranch: return "LB";
        case Kind::Lbsr: return "LBSR";
        case Kind::Rts: return "RTS";
        case Kind::Rti: return "RTI";
        case Kind::Lea: return "LEA";
        case Kind::Nop: return "NOP";
        case Kind::Sync: return "SYNC";
        case Kind::Daa: return "DAA";
        case Kind::Orcc: return "ORCC";
        case Kind::Andcc: return "ANDCC";
        case Kind::Sex: return "SEX";
        case Kind::Abx: return "ABX";
        case Kind::Mul: return "MUL";
        case Kind::Exg: return "EXG";
        case Kind::Tfr: return "TFR";
        case Kind::Pshs: return "PSHS";
        case Kind::Puls: return "PULS";
        case Kind::Pshu: return "PSHU";
        case Kind::Pulu: return "PULU";
        default: return "";
    }
}

}  // namespace

// Indexed by the numeric value of REG, so the order here must follow the enum's. The empty entry 0
// lets mnemonic_of append the name without a test.
std::string_view register_name(Reg reg) {
    constexpr std::array<std::string_view, 8> NAMES = {"", "A", "B", "D", "X", "Y", "U", "S"};
    return NAMES[static_cast<std::size_t>(reg)];
}

std::string mnemonic_of(const OpInfo& info) {
    std::string name(base_name(info.kind));
    // B and RA make BRA, LB and NE make LBNE. BSR and LBSR are kinds of their own with whole
    // names, so they get no condition here.
    if (info.kind == Kind::Branch || info.kind == Kind::LongBranch) name += CONDITIONS[info.condition & 0x0F];
    // SUBA, LDX, NEGB, LEAU: the register is part of the mnemonic.
    name += register_name(info.reg);
    return name;
}

// The gaps in the table are codes without a name; postbyte_operand checks the pair before asking,
// so they don't reach its text. The mask keeps the index within the table.
std::string_view transfer_register_name(uint8_t code) {
    constexpr std::array<std::string_view, 16> NAMES = {"D", "X", "Y", "U", "S", "PC", "", "",
                                                        "A", "B", "CC", "DP", "", "", "", ""};
    return NAMES[code & 0x0F];
}

// Mask $46 has bits 1, 2 and 6 set: "A,B,U" for PSHS, "A,B,S" for PSHU. A zero mask gives an empty
// list.
std::string register_list(Kind kind, uint8_t mask) {
    const bool moves_s = kind == Kind::Pshs || kind == Kind::Puls;
    const std::array<std::string_view, 8> names = {"CC", "A", "B", "DP", "X", "Y", moves_s ? "U" : "S", "PC"};
    std::string list;
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask >> bit & 1) == 0) continue;
        if (!list.empty()) list += ',';
        list += names[bit];
    }
    return list;
}

}  // namespace disasm

}  // namespace torvex
