// MUL, SEX, DAA, ABX and NOP, and the flags of the four LEA instructions.
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

// V after DAA is the interpreter's own choice; DAA rows leave it out.
constexpr uint8_t ALL_BUT_V = static_cast<uint8_t>(~CC_V);

struct SpecialCase {
    const char* name;
    Bytes code;
    // How many instructions to run; the first DAA row needs two, since the addition before it
    // supplies the half carry.
    uint32_t instructions;
    Registers before;
    // Rows leave out the program counter, which the test fills in from the length of the code.
    // Registers not named in a row are expected to be zero.
    Registers after;
    uint8_t checked = 0xFF;
};

class SpecialOps : public CpuTableTest<SpecialCase> {};

TEST_P(SpecialOps, RegistersAndFlags) {
    const SpecialCase& c = GetParam();
    set_registers(c.before);
    run(0x1000, c.code, c.instructions);
    Registers expected = c.after;
    expected.pc = static_cast<uint16_t>(0x1000 + c.code.size());
    Registers actual = registers();
    // The same mask goes over both sides, so a flag left out of the check cannot make the register
    // sets differ.
    actual.cc &= c.checked;
    expected.cc &= c.checked;
    EXPECT_EQ(actual, expected);
}

// MUL takes C from bit 7 of the low product byte: 0x0F x 0x0F = 0x00E1 sets it, 0x80 x 0x02 =
// 0x0100 does not. For DAA, 0x19 + 0x28 = 0x41 with a half carry, and adding 6 gives 0x47. 0x9A
// needs both corrections, since its low digit is above nine and pushes the high one over: 0x9A +
// 0x66 = 0x100, leaving zero and a carry. ABX adds B without a sign, so 0x80 raises X by 128. LEAX
// and LEAY set or clear Z by their result, while LEAS and LEAU leave it as it was, even for a
// result of zero.
const SpecialCase special_cases[] = {
    {"MulHighProductKeepsNandV",
     {0x3D},
     1,
     {.a = 0x80, .b = 0x02, .cc = N | Z | V | C},
     {.a = 0x01, .b = 0x00, .cc = N | V}},
    {"MulCarryFromBit7", {0x3D}, 1, {.a = 0x0F, .b = 0x0F}, {.a = 0x00, .b = 0xE1, .cc = C}},
    {"MulZero", {0x3D}, 1, {.a = 0x00, .b = 0xFF, .cc = C}, {.a = 0x00, .b = 0x00, .cc = Z}},
    {"SexNegativeKeepsHVandC",
     {0x1D},
     1,
     {.a = 0x00, .b = 0x80, .cc = H | V | C},
     {.a = 0xFF, .b = 0x80, .cc = H | N | V | C}},
    {"SexZero", {0x1D}, 1, {.a = 0x12, .b = 0x00, .cc = N}, {.a = 0x00, .b = 0x00, .cc = Z}},
    {"SexPositive", {0x1D}, 1, {.a = 0xFF, .b = 0x7F, .cc = Z}, {.a = 0x00, .b = 0x7F}},
    {"DaaAfterAddition", {0x8B, 0x28, 0x19}, 2, {.a = 0x19}, {.a = 0x47, .cc = H}, ALL_BUT_V},
    {"DaaCarryOutToZero", {0x19}, 1, {.a = 0x9A}, {.a = 0x00, .cc = Z | C}, ALL_BUT_V},
    {"DaaCarryIn", {0x19}, 1, {.a = 0x12, .cc = C}, {.a = 0x72, .cc = C}, ALL_BUT_V},
    {"DaaLowDigitAboveNine", {0x19}, 1, {.a = 0x0B, .cc = N}, {.a = 0x11}, ALL_BUT_V},
    {"DaaHalfCarryIn", {0x19}, 1, {.a = 0x40, .cc = H}, {.a = 0x46, .cc = H}, ALL_BUT_V},
    {"DaaBothDigits", {0x19}, 1, {.a = 0xAB}, {.a = 0x11, .cc = C}, ALL_BUT_V},
    // Nine is the highest digit that needs no correction, in either place.
    {"DaaNinesStayWithoutCarry", {0x19}, 1, {.a = 0x99}, {.a = 0x99, .cc = N}, ALL_BUT_V},
    {"AbxUnsignedB",
     {0x3A},
     1,
     {.b = 0x80, .cc = N | Z | V | C, .x = 0x1000},
     {.b = 0x80, .cc = N | Z | V | C, .x = 0x1080}},
    {"AbxWraps", {0x3A}, 1, {.b = 0x01, .x = 0xFFFF}, {.b = 0x01, .x = 0x0000}},
    {"NopChangesNothing",
     {0x12},
     1,
     {.a = 0x12, .b = 0x34, .dp = 0x56, .cc = 0xEB, .x = 0x789A, .y = 0xBCDE, .u = 0xF012, .s = 0x3456},
     {.a = 0x12, .b = 0x34, .dp = 0x56, .cc = 0xEB, .x = 0x789A, .y = 0xBCDE, .u = 0xF012, .s = 0x3456}},
    {"LeaxZeroSetsZ", {0x30, 0x1F}, 1, {.cc = N | V | C, .x = 0x0001}, {.cc = N | Z | V | C, .x = 0x0000}},
    {"LeaxWrapsToZero", {0x30, 0x01}, 1, {.x = 0xFFFF}, {.cc = Z, .x = 0x0000}},
    {"LeaxNonzeroClearsZ", {0x30, 0x01}, 1, {.cc = Z | C, .x = 0x0000}, {.cc = C, .x = 0x0001}},
    {"LeayZeroSetsZ", {0x31, 0x3F}, 1, {.y = 0x0001}, {.cc = Z, .y = 0x0000}},
    {"LeayNonzeroClearsZ", {0x31, 0x21}, 1, {.cc = H | N | Z | V | C}, {.cc = H | N | V | C, .y = 0x0001}},
    {"LeasZeroLeavesZClear", {0x32, 0x7F}, 1, {.s = 0x0001}, {.s = 0x0000}},
    {"LeasNonzeroLeavesZSet", {0x32, 0x61}, 1, {.cc = Z}, {.cc = Z, .s = 0x0001}},
    {"LeauZeroLeavesFlags", {0x33, 0x5F}, 1, {.cc = H | N | V | C, .u = 0x0001}, {.cc = H | N | V | C, .u = 0x0000}},
    {"LeauNonzeroLeavesZSet", {0x33, 0x41}, 1, {.cc = Z}, {.cc = Z, .u = 0x0001}},
};

INSTANTIATE_TEST_SUITE_P(Inherent, SpecialOps, ::testing::ValuesIn(special_cases), CaseName{});

}  // namespace
