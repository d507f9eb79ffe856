// Assemble, disassemble, assemble again: every instruction form the
// assembler accepts for the interpreter comes back as the same bytes, read
// to the same length, and is shown as an instruction, not as data.
#include <gtest/gtest.h>

#include <map>

#include "asm6809_forms.hpp"
#include "disasm_helpers.hpp"
#include "services/disasm/disassembler.hpp"
#include "support/case_names.hpp"

namespace disasm_test {
namespace {

using namespace torvex;

using asm6809_test::FormCase;
using asm6809_test::forms_of;
using test_support::PrintTo;

// Far enough above $0000 that the backward operands, such as *-120, stay inside the address space.
constexpr uint32_t ORIGIN = 0x1000;

// NAME serves both as the test's name and as the key the test looks the mnemonic up by.
struct MnemonicCase {
    std::string name;
};

// Leaves out mnemonics the interpreter has no routine for, since those would come back as FCB and
// fail the check for an instruction.
std::vector<MnemonicCase> implemented_mnemonics() {
    std::vector<MnemonicCase> cases;
    for (const asm6809::Mnemonic& mnemonic : asm6809::mnemonics()) {
        if (mnemonic.implemented) cases.push_back({mnemonic.name});
    }
    return cases;
}

// Beyond the cross-check's forms, the ones where the assembler would take
// another encoding by itself unless the operand forces it.
std::vector<std::string> forced_forms(const asm6809::Mnemonic& mnemonic) {
    // Branches take only a target, so they return early with near and far ones; the long branch to
    // *+3 must stay long although a short one would reach. The inherent, transfer and stack kinds
    // have no competing encodings to add here.
    switch (mnemonic.kind) {
    case asm6809::Kind::ShortBranch: return {"*+100", "*-120"};
    case asm6809::Kind::LongBranch: return {"*+3", "*+30000", "$0000"};
    case asm6809::Kind::Inherent:
    case asm6809::Kind::Transfer:
    case asm6809::Kind::Stack: return {};
    default: break;
    }
    std::vector<std::string> forms;
    // A negative offset means the mnemonic lacks that addressing mode, and its forms are left out,
    // as they would not assemble.
    const asm6809::FormOffsets offsets = asm6809::form_offsets(mnemonic.kind);
    if (offsets.extended >= 0) forms.push_back(">$0012");
    if (offsets.indexed >= 0) {
        // A < asks for the 8-bit offset and a > for the 16-bit one, where the value alone would
        // allow a shorter form: 5 fits five bits, so <5,X and >5,S each keep a longer encoding.
        for (const char* form : {"<5,X", "<-16,Y", "<0,U", ">5,S", ">-100,X", ">0,Y", "$FFF0,U", "[>5,X]", "[<5,Y]",
                                 "*+20,PCR", "*-100,PCR", ">*+20,PCR", "*+2000,PCR", "<-3,PC", ">-3,PC"}) {
            forms.push_back(form);
        }
    }
    return forms;
}

// The address each line's bytes start at, by line number.
std::map<int, uint32_t> line_starts(const Program& program) {
    std::map<int, uint32_t> starts;
    for (uint32_t address = 0; address < 0x10000; ++address) {
        // Addresses are visited upwards and emplace keeps an entry that is already there, so each
        // line ends up with its lowest address. Lines without bytes, such as ORG, get no entry.
        if (program.assembled(address)) starts.emplace(program.origin[address].line, address);
    }
    return starts;
}

class DisassemblyRoundTrip : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(DisassemblyRoundTrip, EveryFormAssemblesBackToItsBytes) {
    // Dereferenced without a check: the names come from the same mnemonic table, so the lookup
    // finds them.
    const asm6809::Mnemonic& mnemonic = *asm6809::find_mnemonic(GetParam().name);
    std::vector<std::string> operands;
    for (const FormCase& form : forms_of(mnemonic)) operands.push_back(form.operand);
    for (const std::string& form : forced_forms(mnemonic)) operands.push_back(form);
    std::string source = "\tORG " + hex_word(ORIGIN) + "\n";
    for (const std::string& operand : operands) source += "\t" + mnemonic.name + " " + operand + "\n";
    const Program first = assemble_text(source);
    ASSERT_EQ(error_text(first), "");
    const std::map<int, uint32_t> starts = line_starts(first);
    // Each operand line has to have produced bytes; otherwise the lookups by line number below
    // would throw.
    ASSERT_EQ(starts.size(), operands.size());

    std::string again = "\tORG " + hex_word(ORIGIN) + "\n";
    uint32_t address = ORIGIN;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        SCOPED_TRACE(mnemonic.name + " " + operands[i]);
        ASSERT_EQ(starts.at(static_cast<int>(i) + 2), address);
        const disasm::Instruction instruction = disasm::disassemble(first.memory, static_cast<uint16_t>(address));
        EXPECT_TRUE(instruction.implemented) << instruction.text;
        EXPECT_TRUE(instruction.placeable) << instruction.text;
        // The last operand has no line after it, so its end is taken from the highest address
        // assembled.
        const uint32_t next = i + 1 < operands.size() ? starts.at(static_cast<int>(i) + 3) : first.highest + 1;
        EXPECT_EQ(instruction.length, next - address) << instruction.text;
        again += "\t" + instruction.text + "\n";
        address = next;
    }
    // The disassembled lines are assembled as one program with a single ORG, so an instruction of
    // the wrong size also moves those after it.
    const Program second = assemble_text(again);
    ASSERT_EQ(error_text(second), "") << again;
    EXPECT_TRUE(same_assembled_bytes(first, second)) << again;
}

INSTANTIATE_TEST_SUITE_P(Mnemonics, DisassemblyRoundTrip, ::testing::ValuesIn(implemented_mnemonics()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace disasm_test
