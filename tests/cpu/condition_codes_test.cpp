// The two forms of the condition codes, their conversions, ANDCC and ORCC.
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

// Where each CC bit lives in HostFlags; E, F and I live in the CC byte only.
struct FlagPlaceCase {
    const char* name;
    uint8_t cc_bit;
    // Zero for a bit that has no place in the host flags; both tests then expect the host flags to
    // end up clear.
    uint32_t host_bit;
};

class FlagPlace : public CpuTableTest<FlagPlaceCase> {};

TEST_P(FlagPlace, UnpackPutsTheBitInHostFlags) {
    const FlagPlaceCase& c = GetParam();
    // Every host flag except the one under test starts set, so unpacking must clear the others as
    // well as set its own. The Carry row starts with all but HF_C and must end with HF_C alone.
    cpu.host_flags.v = HF_ALL & ~c.host_bit;
    cpu.cc.v = c.cc_bit;
    cc_unpack();
    EXPECT_EQ(cpu.host_flags.v & HF_ALL, c.host_bit);
    EXPECT_EQ(cpu.cc.v, c.cc_bit);
}

TEST_P(FlagPlace, PackTakesTheBitFromHostFlags) {
    const FlagPlaceCase& c = GetParam();
    // The five arithmetic flags start as the opposite of the expected result, so packing has to
    // replace each of them. For Carry the byte goes from 0x2E to 0x01. The control bits start
    // clear because packing does not take them from the host flags.
    cpu.cc.v = static_cast<uint8_t>(~c.cc_bit & ~CC_CONTROL);
    cpu.host_flags.v = c.host_bit;
    cc_pack();
    EXPECT_EQ(cpu.cc.v, c.host_bit == 0 ? 0 : c.cc_bit);
    EXPECT_EQ(cpu.host_flags.v, c.host_bit);
}

const FlagPlaceCase flag_place_cases[] = {
    {"Carry", C, HF_C},          {"Overflow", V, HF_V},    {"Zero", Z, HF_Z},
    {"Negative", N, HF_N},       {"HalfCarry", H, HF_H},   {"EntireState", CC_E, 0},
    {"FirqMask", CC_F, 0},       {"IrqMask", CC_I, 0},
};

INSTANTIATE_TEST_SUITE_P(Bits, FlagPlace, ::testing::ValuesIn(flag_place_cases), CaseName{});

using Conversion = CpuTest;

TEST_F(Conversion, UnpackThenPackReturnsEveryCcByte) {
    // The counter is wider than a byte: a uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (uint32_t value = 0; value < 256; ++value) {
        cpu.cc.v = static_cast<uint8_t>(value);
        cc_unpack();
        cc_pack();
        EXPECT_EQ(cpu.cc.v, value);
    }
}

TEST_F(Conversion, PackThenUnpackKeepsEveryFlagCombination) {
    const uint32_t bits[] = {HF_C, HF_V, HF_Z, HF_N, HF_H};
    // Each of the five low bits of the counter selects one entry of the list, 32 combinations in
    // all. Combination 5, binary 00101, gives HF_C and HF_Z.
    for (uint32_t combination = 0; combination < 32; ++combination) {
        uint32_t flags = 0;
        for (int i = 0; i < 5; ++i) {
            if (combination & (1u << i)) flags |= bits[i];
        }
        cpu.host_flags.v = flags;
        // One control bit is set to show that it survives both conversions, while the clear
        // arithmetic flags in this byte must be overwritten by the pack.
        cpu.cc.v = CC_F;
        cc_pack();
        cc_unpack();
        EXPECT_EQ(cpu.host_flags.v & HF_ALL, flags);
        EXPECT_EQ(cpu.cc.v & CC_CONTROL, CC_F);
    }
}

// ANDCC and ORCC combine with all eight bits, control bits included.
struct CcImmediateCase {
    const char* name;
    Bytes code;
    uint8_t cc;
    uint8_t cc_after;
};

class CcImmediate : public CpuTableTest<CcImmediateCase> {};

TEST_P(CcImmediate, CombinesTheWholeByte) {
    const CcImmediateCase& c = GetParam();
    set_cc(c.cc);
    run(0x1000, c.code);
    EXPECT_EQ(packed_cc(), c.cc_after);
    EXPECT_EQ(cpu.pc.v, 0x1002);
}

// The operand is a mask over the packed byte: 0xD4 AND 0xEF gives 0xC4, clearing only bit 4, and
// 0x80 OR 0x50 gives 0xD0.
const CcImmediateCase cc_immediate_cases[] = {
    {"AndccAllOnesChangesNothing", {0x1C, 0xFF}, 0xD5, 0xD5},
    {"AndccZeroClearsEveryBit", {0x1C, 0x00}, 0xFF, 0x00},
    {"AndccClearsIrqMask", {0x1C, 0xEF}, 0xD4, 0xC4},
    {"AndccClearsEntireState", {0x1C, 0x7F}, 0x8A, 0x0A},
    {"OrccZeroChangesNothing", {0x1A, 0x00}, 0x2A, 0x2A},
    {"OrccSetsCarry", {0x1A, 0x01}, 0x00, 0x01},
    {"OrccSetsFirqAndIrqMasks", {0x1A, 0x50}, 0x80, 0xD0},
    {"OrccSetsEveryBit", {0x1A, 0xFF}, 0x00, 0xFF},
};

INSTANTIATE_TEST_SUITE_P(Immediate, CcImmediate, ::testing::ValuesIn(cc_immediate_cases), CaseName{});

using StaleCcByte = CpuTest;

// The CC byte alone holds no Z or C here; they are set only in the host flags. ANDing the byte
// without packing first would leave just CC_I.
TEST_F(StaleCcByte, AndccCombinesTheCurrentFlags) {
    cpu.cc.v = CC_I;
    cpu.host_flags.v = HF_Z | HF_C;
    run(0x1000, {0x1C, 0xFF});
    EXPECT_EQ(cpu.cc.v, CC_I | Z | C);
}

// The N in the byte is out of date, since the host flags hold only V. It must vanish from the
// result; ORing into the unpacked byte would keep it.
TEST_F(StaleCcByte, OrccCombinesTheCurrentFlags) {
    cpu.cc.v = N;
    cpu.host_flags.v = HF_V;
    run(0x1000, {0x1A, CC_F});
    EXPECT_EQ(cpu.cc.v, CC_F | V);
}

// The branch after ANDCC or ORCC follows the combined byte.
struct CcThenBranchCase {
    const char* name;
    Bytes code;
    uint8_t cc;
    bool taken;
};

class CcThenBranch : public CpuTableTest<CcThenBranchCase> {};

TEST_P(CcThenBranch, BranchSeesTheNewFlags) {
    const CcThenBranchCase& c = GetParam();
    set_cc(c.cc);
    run(0x1000, c.code, 2);
    // The offset counts from the instruction after the branch: 0x1004 + 0x10 = 0x1014 when taken.
    EXPECT_EQ(cpu.pc.v, c.taken ? 0x1014 : 0x1004);
}

// The ANDCC rows start with every flag set, so a branch that looked at the old flags would go the
// other way. BLT is taken when N and V differ, which ORCC of N into a clear byte brings about.
const CcThenBranchCase cc_then_branch_cases[] = {
    {"AndccZeroThenBeq", {0x1C, 0x00, 0x27, 0x10}, 0xFF, false},
    {"AndccZeroThenBcs", {0x1C, 0x00, 0x25, 0x10}, 0xFF, false},
    {"AndccZeroThenBmi", {0x1C, 0x00, 0x2B, 0x10}, 0xFF, false},
    {"AndccZeroThenBvs", {0x1C, 0x00, 0x29, 0x10}, 0xFF, false},
    {"AndccZeroThenBne", {0x1C, 0x00, 0x26, 0x10}, 0xFF, true},
    {"OrccCarryThenBcs", {0x1A, 0x01, 0x25, 0x10}, 0x00, true},
    {"OrccZeroThenBeq", {0x1A, 0x04, 0x27, 0x10}, 0x00, true},
    {"OrccNegativeThenBlt", {0x1A, 0x08, 0x2D, 0x10}, 0x00, true},
};

INSTANTIATE_TEST_SUITE_P(Sequences, CcThenBranch, ::testing::ValuesIn(cc_then_branch_cases), CaseName{});

// The IRQ mask set or cleared by ORCC and ANDCC decides the next interrupt.
struct CcThenIrqCase {
    const char* name;
    Bytes code;
    uint8_t cc;
    bool taken;
};

class CcThenIrq : public CpuTableTest<CcThenIrqCase> {};

TEST_P(CcThenIrq, InterruptFollowsTheMask) {
    const CcThenIrqCase& c = GetParam();
    set_registers({.cc = c.cc, .s = 0x2000});
    run(0x1000, c.code);
    EXPECT_EQ(cpu_irq(), c.taken);
    // A taken interrupt pushes twelve bytes: CC, A, B and DP at one byte each, then X, Y, U and PC
    // at two. A masked one must leave S alone.
    EXPECT_EQ(cpu.s.v, c.taken ? 0x2000 - 12 : 0x2000);
}

const CcThenIrqCase cc_then_irq_cases[] = {
    {"OrccMasks", {0x1A, 0x10}, 0x00, false},
    {"AndccUnmasks", {0x1C, 0xEF}, 0x10, true},
    {"AndccKeepingMask", {0x1C, 0xFF}, 0x10, false},
};

INSTANTIATE_TEST_SUITE_P(Mask, CcThenIrq, ::testing::ValuesIn(cc_then_irq_cases), CaseName{});

}  // namespace
