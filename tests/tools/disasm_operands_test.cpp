// The text of single instructions: the operand forces the encoding that is
// there wherever the assembler would choose another by itself, PC-relative
// forms count from the right address, and bytes the interpreter stops on
// are data.
#include <gtest/gtest.h>

#include "disasm_helpers.hpp"
#include "services/disasm/disassembler.hpp"
#include "support/case_names.hpp"

namespace disasm_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// BYTES is exactly what the disassembler should report as read, so its size is also the expected
// length. An entry that is not implemented expects FCB text over those bytes.
struct OperandCase {
    const char* name;
    uint16_t address;
    std::vector<uint8_t> bytes;
    std::string text;
    bool implemented = true;
    // Whether the text can be assembled at ADDRESS; if not, the test stops after checking the
    // disassembler's answer.
    bool placeable = true;
    // The image has the interpreter's guard byte after $FFFF, and the bytes
    // go on into it instead of wrapping to $0000.
    bool guard = false;
};

// PC-relative targets count from the end of the instruction, so the same offset $10 gives $1013
// after three bytes and $1014 after four. A > marks a 16-bit form whose value would fit a shorter
// one: $007F,X needs it, $0080,X does not. Five-bit offsets sit in the postbyte itself: $1F holds
// 11111, which is -1, on X. PcRelative8AcrossTheEndAsOffset would reach $FFF3 + $7F = $10072, past
// the end, and is therefore written as a plain offset from PC.
const OperandCase operand_cases[] = {
    {"Inherent", 0x1000, {0x12}, "NOP"},
    {"InherentOnB", 0x1000, {0x5F}, "CLRB"},
    {"Immediate8", 0x1000, {0x86, 0x2A}, "LDA   #$2A"},
    {"Immediate16", 0x1000, {0xCC, 0x12, 0x34}, "LDD   #$1234"},
    {"ConditionCodes", 0x1000, {0x1C, 0xEF}, "ANDCC #$EF"},
    {"DirectAlwaysForced", 0x1000, {0x96, 0x12}, "LDA   <$12"},
    {"ExtendedInPageZeroForced", 0x1000, {0xB6, 0x00, 0x12}, "LDA   >$0012"},
    {"ExtendedAtTheTopOfPageZeroForced", 0x1000, {0xB6, 0x00, 0xFF}, "LDA   >$00FF"},
    {"ExtendedPastPageZero", 0x1000, {0xB6, 0x01, 0x00}, "LDA   $0100"},
    {"Extended", 0x1000, {0xB6, 0x12, 0x34}, "LDA   $1234"},
    {"FiveBitOffset", 0x1000, {0xA6, 0x1F}, "LDA   -1,X"},
    {"FiveBitOffsetOnS", 0x1000, {0xA6, 0x6F}, "LDA   15,S"},
    {"EightBitOffsetFittingFiveBitsForced", 0x1000, {0xA6, 0x88, 0x05}, "LDA   <5,X"},
    {"EightBitOffset", 0x1000, {0xA6, 0xA8, 0x80}, "LDA   -128,Y"},
    {"IndirectEightBitOffset", 0x1000, {0xA6, 0x98, 0x05}, "LDA   [5,X]"},
    {"SixteenBitOffsetFittingEightBitsForced", 0x1000, {0xA6, 0xC9, 0x00, 0x05}, "LDA   >$0005,U"},
    {"SixteenBitOffsetOfTheHighestEightBitOneForced", 0x1000, {0xA6, 0x89, 0x00, 0x7F}, "LDA   >$007F,X"},
    {"SixteenBitOffsetPastEightBits", 0x1000, {0xA6, 0x89, 0x00, 0x80}, "LDA   $0080,X"},
    {"SixteenBitOffset", 0x1000, {0xA6, 0xE9, 0xFF, 0xF0}, "LDA   $FFF0,S"},
    {"AutoIncrement", 0x1000, {0xED, 0x81}, "STD   ,X++"},
    {"IndirectAutoDecrement", 0x1000, {0xAE, 0xB3}, "LDX   [,--Y]"},
    {"AccumulatorOffset", 0x1000, {0x30, 0xCB}, "LEAX  D,U"},
    {"PcRelative8", 0x1000, {0xA6, 0x8C, 0x10}, "LDA   $1013,PCR"},
    {"PcRelative16FittingEightBitsForced", 0x1000, {0xA6, 0x8D, 0x00, 0x10}, "LDA   >$1014,PCR"},
    // The 8-bit form would end at $1003: its offsets reach $0F83-$1082.
    {"PcRelative16ShortForwardMostForced", 0x1000, {0xA6, 0x8D, 0x00, 0x7E}, "LDA   >$1082,PCR"},
    {"PcRelative16PastShortForward", 0x1000, {0xA6, 0x8D, 0x00, 0x7F}, "LDA   $1083,PCR"},
    {"PcRelative16ShortBackwardMostForced", 0x1000, {0xA6, 0x8D, 0xFF, 0x7F}, "LDA   >$0F83,PCR"},
    {"PcRelative16PastShortBackward", 0x1000, {0xA6, 0x8D, 0xFF, 0x7E}, "LDA   $0F82,PCR"},
    {"PcRelative16", 0x1000, {0xA6, 0x8D, 0x10, 0x00}, "LDA   $2004,PCR"},
    {"PcRelative8AcrossTheEndAsOffset", 0xFFF0, {0xA6, 0x8C, 0x7F}, "LDA   127,PC"},
    {"PcRelative16AcrossTheEnd", 0xFFF0, {0xA6, 0x8D, 0x00, 0x7F}, "LDA   $0073,PCR"},
    {"Page2", 0x1000, {0x10, 0x8E, 0x12, 0x34}, "LDY   #$1234"},
    {"Page3", 0x1000, {0x11, 0xA3, 0x84}, "CMPU  ,X"},
    {"ShortBranch", 0x1000, {0x26, 0xFE}, "BNE   $1000"},
    {"ShortBranchToTheLastAddress", 0xFFF0, {0x20, 0x0D}, "BRA   $FFFF"},
    {"ShortBranchToTheFirstAddress", 0x0010, {0x20, 0xEE}, "BRA   $0000"},
    {"ShortBranchAcrossTheEnd", 0xFFF0, {0x20, 0x20}, "BRA   $0012", true, false},
    {"LongBranchAcrossTheEnd", 0xFFF0, {0x16, 0x00, 0x20}, "LBRA  $0013"},
    {"LongConditionalBranch", 0x1000, {0x10, 0x27, 0xFF, 0xFC}, "LBEQ  $1000"},
    {"SubroutineBranch", 0x1000, {0x8D, 0x00}, "BSR   $1002"},
    {"Transfer", 0x1000, {0x1F, 0x8B}, "TFR   A,DP"},
    {"Exchange", 0x1000, {0x1E, 0x05}, "EXG   D,PC"},
    {"PushOnS", 0x1000, {0x34, 0xFF}, "PSHS  CC,A,B,DP,X,Y,U,PC"},
    {"PullFromU", 0x1000, {0x37, 0x46}, "PULU  A,B,S"},
    {"EmptyPulu", 0x1000, {0x37, 0x00}, "PULU"},
    {"UnimplementedOpcode", 0x1000, {0x01}, "FCB   $01", false},
    {"UnimplementedOnPage2", 0x1000, {0x10, 0x3F}, "FCB   $10,$3F", false},
    {"PrefixAfterPrefix", 0x1000, {0x10, 0x10}, "FCB   $10,$10", false},
    {"UnimplementedPostbyte", 0x1000, {0xA6, 0x9F}, "FCB   $A6,$9F", false},
    {"MixedSizeTransfer", 0x1000, {0x1F, 0x81}, "FCB   $1F,$81", false},
    {"EmptyPshs", 0x1000, {0x34, 0x00}, "FCB   $34,$00", false},
    {"RunsPastTheEnd", 0xFFFE, {0x10, 0x8E, 0x56, 0x78}, "LDY   #$5678", true, false},
    {"WordAtTheTopWraps", 0xFFFE, {0xB6, 0x12, 0x34}, "LDA   $1234", true, false},
    {"WordAtTheTopReadsTheGuardByte", 0xFFFE, {0xB6, 0x12, 0x34}, "LDA   $1234", true, false, true},
};

class DisassemblyOperands : public ::testing::TestWithParam<OperandCase> {};

TEST_P(DisassemblyOperands, TextAndLength) {
    const OperandCase& c = GetParam();
    // Bytes that are not the instruction's differ from all of its bytes.
    std::vector<uint8_t> image(c.guard ? 0x10001 : 0x10000, 0x99);
    // Where the last byte goes tells the two WordAtTheTop cases apart. With the guard, $34 lands
    // at index $10000 and $0000 keeps the filler $99, so a read that wrapped would show $1299.
    // Without it, $34 lands at $0000.
    for (std::size_t i = 0; i < c.bytes.size(); ++i) image[c.guard ? c.address + i : (c.address + i) & 0xFFFF] = c.bytes[i];
    const disasm::Instruction instruction = disasm::disassemble(image, c.address);
    EXPECT_EQ(instruction.text, c.text);
    EXPECT_EQ(instruction.implemented, c.implemented);
    EXPECT_EQ(instruction.placeable, c.placeable);
    // Compares length and contents together: a wrong length gives a vector of another size.
    EXPECT_EQ(std::vector<uint8_t>(instruction.bytes, instruction.bytes + instruction.length), c.bytes);
    // Instructions that run over $FFFF, or branch across it in the short form, have no source line
    // that puts them back at this address, so only the checks above apply to them.
    if (!c.placeable) return;
    // Placed at its own address because branches and PCR operands depend on it: BNE $1000 gives
    // the offset $FE only when it stands at $1000.
    const Program again = assemble_text(placed(c.address, instruction.text));
    ASSERT_EQ(error_text(again), "");
    EXPECT_EQ(bytes_at(again, c.address, c.bytes.size()), c.bytes);
    // The comparison before looks only at as many bytes as expected; this one catches an encoding
    // that came out longer.
    EXPECT_FALSE(again.assembled((c.address + c.bytes.size()) & 0xFFFF));
}

INSTANTIATE_TEST_SUITE_P(Forms, DisassemblyOperands, ::testing::ValuesIn(operand_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace disasm_test
