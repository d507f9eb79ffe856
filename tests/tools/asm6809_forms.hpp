// Every instruction form the assembler accepts, mnemonic by mnemonic: the
// operands the cross-checks with the interpreter and the disassembler run.
#pragma once

#include <string>
#include <vector>

#include "instructions.hpp"

namespace asm6809_test {

using asm6809::form_offsets;
using asm6809::FormOffsets;
using asm6809::Kind;
using asm6809::Mnemonic;

// Which table the byte after the opcode selects from.
enum class Selects { Nothing, Indexed, Transfer, Stack };

// One operand to try, written as it follows the mnemonic in a source line, paired with the table
// that reach() must look the postbyte up in.
struct FormCase {
    std::string operand;
    Selects selects;
};

// Gives 202 operands: for each of four registers the 32 offsets -16..15 and 18 further shapes,
// then two relative to PCR.
inline std::vector<FormCase> indexed_forms() {
    std::vector<FormCase> forms;
    for (const std::string r : {"X", "Y", "U", "S"}) {
        for (int offset = -16; offset <= 15; ++offset) forms.push_back({std::to_string(offset) + "," + r, Selects::Indexed});
        // 100 lies outside -16..15 and so needs an 8-bit offset, 1000 a 16-bit one. Indirect
        // operands have no 5-bit offset, so [5,R] stands for the 8-bit kind.
        for (const std::string shape : {"100,R", "1000,R", ",R", ",R+", ",R++", ",-R", ",--R", "A,R", "B,R", "D,R", "[,R]",
                                        "[,R++]", "[,--R]", "[A,R]", "[B,R]", "[D,R]", "[5,R]", "[1000,R]"}) {
            std::string operand = shape;
            // Each shape must hold a capital R: find() would otherwise return npos and replace()
            // throw.
            operand.replace(operand.find('R'), 1, r);
            forms.push_back({operand, Selects::Indexed});
        }
    }
    forms.push_back({"*,PCR", Selects::Indexed});
    // The > forces the 16-bit offset, which a target as near as * would not need.
    forms.push_back({">*,PCR", Selects::Indexed});
    return forms;
}

struct TransferName {
    const char* name;
    bool wide;
};
inline const std::vector<TransferName> TRANSFER_NAMES = {{"D", true}, {"X", true}, {"Y", true}, {"U", true}, {"S", true},
                                                  {"PC", true}, {"A", false}, {"B", false}, {"CC", false}, {"DP", false}};

// Bit 0 of the mask is CC and bit 7 is PC, as in the postbyte. Bit 6 names the other stack
// pointer, since a stack cannot hold its own: mask $42 gives "A,U" for S and "A,S" for U. Mask 0
// gives an empty string.
inline std::string register_list(int mask, char stack_pointer) {
    const std::vector<std::string> names = {"CC", "A", "B", "DP", "X", "Y", stack_pointer == 'S' ? "U" : "S", "PC"};
    std::string list;
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask & (1 << bit)) != 0) list += (list.empty() ? "" : ",") + names[bit];
    }
    return list;
}

// Every form of a mnemonic the assembler accepts, with the interpreter's
// routines for all of them.
inline std::vector<FormCase> forms_of(const Mnemonic& mnemonic) {
    std::vector<FormCase> forms;
    switch (mnemonic.kind) {
    case Kind::Inherent:
        forms.push_back({"", Selects::Nothing});
        break;
    case Kind::ShortBranch:
    case Kind::LongBranch:
        // A branch to itself is in reach of the 8-bit offset as well.
        forms.push_back({"*", Selects::Nothing});
        break;
    case Kind::Transfer:
        for (const TransferName& first : TRANSFER_NAMES) {
            for (const TransferName& second : TRANSFER_NAMES) {
                // Only pairs of equal width, a register with itself included: 6*6 + 4*4 = 52
                // forms.
                if (first.wide == second.wide) forms.push_back({std::string(first.name) + "," + second.name, Selects::Transfer});
            }
        }
        break;
    case Kind::Stack:
        // Mask 0 is the empty list, left out where it has no routine.
        for (int mask = mnemonic.empty_list_implemented ? 0 : 1; mask < 256; ++mask) {
            forms.push_back({register_list(mask, mnemonic.stack_pointer), Selects::Stack});
        }
        break;
    default: {
        const FormOffsets offsets = form_offsets(mnemonic.kind);
        if (offsets.immediate >= 0 && mnemonic.immediate_bytes > 0) forms.push_back({"#1", Selects::Nothing});
        // The prefixes < and > fix the addressing mode, so the choice does not depend on the
        // value.
        if (offsets.direct >= 0) forms.push_back({"<$10", Selects::Nothing});
        if (offsets.extended >= 0) forms.push_back({">$1234", Selects::Nothing});
        if (offsets.indexed >= 0) {
            for (const FormCase& form : indexed_forms()) forms.push_back(form);
        }
    }
    }
    return forms;
}

}  // namespace asm6809_test
