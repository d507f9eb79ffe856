// The one-operand group on A, on B and on a byte of memory in place.
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

// H after ASL and ASR is the interpreter's own choice; those rows leave it out.
constexpr uint8_t ALL_BUT_H = static_cast<uint8_t>(~CC_H);

// Selects which of the three places the instruction works on; the other two become witnesses that
// it touched nothing else.
enum class Operand { A, B, Memory };

// The memory rows use the direct form with 0x40 as their second byte, so they reach this address
// only while DP is 0.
constexpr uint16_t OPERAND_ADDRESS = 0x0040;
// No row uses this as its value or its result, so a byte written to the wrong place cannot pass
// for an untouched one.
constexpr uint8_t UNTOUCHED = 0x5A;

struct OneOperandCase {
    const char* name;
    Bytes code;
    Operand where;
    uint8_t value;
    uint8_t cc;
    uint8_t result;
    uint8_t cc_after;
    // Applied to both the actual and the expected flags, so a bit cleared here is not compared;
    // the default compares all eight.
    uint8_t checked = 0xFF;
};

class OneOperand : public CpuTableTest<OneOperandCase> {
protected:
    // Returns a reference, through which the test both stores the operand and reads the result.
    static uint8_t& operand(Operand where) {
        if (where == Operand::A) return cpu.a.v;
        if (where == Operand::B) return cpu.b.v;
        return mem[OPERAND_ADDRESS];
    }
};

TEST_P(OneOperand, ResultAndFlags) {
    const OneOperandCase& c = GetParam();
    cpu.a.v = UNTOUCHED;
    cpu.b.v = UNTOUCHED;
    mem[OPERAND_ADDRESS] = UNTOUCHED;
    // Comes after the three fills, which would otherwise wipe out the value.
    operand(c.where) = c.value;
    set_cc(c.cc);
    run(0x1000, c.code);
    EXPECT_EQ(operand(c.where), c.result);
    EXPECT_EQ(packed_cc() & c.checked, c.cc_after & c.checked);
    // Checks the two places the row does not name, for instance that NEGB left A and the memory
    // byte alone.
    for (const Operand other : {Operand::A, Operand::B, Operand::Memory}) {
        if (other != c.where) {
            EXPECT_EQ(operand(other), UNTOUCHED);
        }
    }
    // Catches an instruction that takes the wrong number of bytes: one for A and B, two for
    // memory.
    EXPECT_EQ(cpu.pc.v, 0x1000 + c.code.size());
}

// The starting flags are often the opposite of the expected ones, so a flag the instruction should
// change or keep shows either way. NEG of 0x01 borrows from the low digit and sets H, while NEG of
// 0x10 does not and clears it. NEG of 0x80 gives 0x80 again, with V set. The left shifts set V
// when bits 7 and 6 of the old value differ: 0x40 overflows, 0xC0 does not. INC and DEC leave C
// alone, so 0xFF + 1 gives 0x00 with Z but without a carry.
const OneOperandCase one_operand_cases[] = {
    {"NegaMostNegative", {0x40}, Operand::A, 0x80, 0, 0x80, N | V | C},
    {"NegaZero", {0x40}, Operand::A, 0x00, N | V | C, 0x00, Z},
    {"NegbOne", {0x50}, Operand::B, 0x01, 0, 0xFF, H | N | C},
    {"NegMemoryWithoutHalfBorrow", {0x00, 0x40}, Operand::Memory, 0x10, H, 0xF0, N | C},
    {"ComaZero", {0x43}, Operand::A, 0x00, V, 0xFF, N | C},
    {"CombAllOnesKeepsHalf", {0x53}, Operand::B, 0xFF, H, 0x00, H | Z | C},
    {"ComMemoryKeepsControlBits", {0x03, 0x40}, Operand::Memory, 0x55, CC_CONTROL, 0xAA, CC_CONTROL | N | C},
    {"LsraKeepsOverflow", {0x44}, Operand::A, 0x81, N | V, 0x40, V | C},
    {"LsrbToZero", {0x54}, Operand::B, 0x01, 0, 0x00, Z | C},
    {"LsrMemoryClearsCarryKeepsHalf", {0x04, 0x40}, Operand::Memory, 0x02, H | C, 0x01, H},
    {"RoraCarryInKeepsOverflow", {0x46}, Operand::A, 0x01, V | C, 0x80, N | V | C},
    {"RorbWithoutCarry", {0x56}, Operand::B, 0x02, Z, 0x01, 0},
    {"RorMemoryCarryInKeepsHalf", {0x06, 0x40}, Operand::Memory, 0x00, H | C, 0x80, H | N},
    {"AsraKeepsOverflow", {0x47}, Operand::A, 0x81, V, 0xC0, N | V | C, ALL_BUT_H},
    {"AsrbClearsCarry", {0x57}, Operand::B, 0x02, C, 0x01, 0, ALL_BUT_H},
    {"AsrMemoryToZero", {0x07, 0x40}, Operand::Memory, 0x01, 0, 0x00, Z | C, ALL_BUT_H},
    {"AslaOverflow", {0x48}, Operand::A, 0x40, 0, 0x80, N | V, ALL_BUT_H},
    {"AslbToZero", {0x58}, Operand::B, 0x80, 0, 0x00, Z | V | C, ALL_BUT_H},
    {"AslMemoryWithoutOverflow", {0x08, 0x40}, Operand::Memory, 0xC0, V, 0x80, N | C, ALL_BUT_H},
    {"RolaToZero", {0x49}, Operand::A, 0x80, 0, 0x00, Z | V | C},
    {"RolbCarryIn", {0x59}, Operand::B, 0x40, C, 0x81, N | V},
    {"RolMemoryCarryIn", {0x09, 0x40}, Operand::Memory, 0x01, C, 0x03, 0},
    {"RolaLeavesHalfClear", {0x49}, Operand::A, 0x08, 0, 0x10, 0},
    {"RolbLeavesHalfSet", {0x59}, Operand::B, 0x01, H, 0x02, H},
    {"DecaOverflowKeepsCarry", {0x4A}, Operand::A, 0x80, C, 0x7F, V | C},
    {"DecbToZero", {0x5A}, Operand::B, 0x01, 0, 0x00, Z},
    {"DecMemoryWrapsKeepsHalfAndCarry", {0x0A, 0x40}, Operand::Memory, 0x00, H | C, 0xFF, H | N | C},
    {"IncaOverflowKeepsCarry", {0x4C}, Operand::A, 0x7F, C, 0x80, N | V | C},
    {"IncbWrapsWithoutCarry", {0x5C}, Operand::B, 0xFF, 0, 0x00, Z},
    {"IncMemoryLeavesHalfSet", {0x0C, 0x40}, Operand::Memory, 0x00, H | N | Z, 0x01, H},
    {"TstaKeepsHalfAndCarry", {0x4D}, Operand::A, 0x80, H | V | C, 0x80, H | N | C},
    {"TstbZero", {0x5D}, Operand::B, 0x00, 0, 0x00, Z},
    {"TstMemoryLeavesByte", {0x0D, 0x40}, Operand::Memory, 0x7F, N | Z | V, 0x7F, 0},
    {"ClraKeepsHalf", {0x4F}, Operand::A, 0x55, H | N | V | C, 0x00, H | Z},
    {"ClrbClearsFlags", {0x5F}, Operand::B, 0xFF, N | V | C, 0x00, Z},
    {"ClrMemoryKeepsControlBits", {0x0F, 0x40}, Operand::Memory, 0x80, CC_CONTROL | N | C, 0x00, CC_CONTROL | Z},
};

INSTANTIATE_TEST_SUITE_P(Group, OneOperand, ::testing::ValuesIn(one_operand_cases), CaseName{});

}  // namespace
