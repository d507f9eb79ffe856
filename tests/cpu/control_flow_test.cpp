// Branch conditions, jumps, calls and returns, RTI, SYNC and the IRQ entry.
#include "cpu/control_ops.hpp"
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

constexpr uint16_t Q = 0x3000;  // where each instruction sits

// The sixteen conditions by the low nibble of the branch opcode.
struct ConditionCase {
    const char* name;
    uint8_t condition;
    uint8_t cc;
    bool taken;
};

class Condition : public CpuTableTest<ConditionCase> {
protected:
    // Runs one branch at Q and checks both where it lands and that it leaves the condition codes
    // unchanged. The offset is added to the address after the instruction, so the instruction's
    // length matters: for condition 7 the short form ends at 0x3002 and goes to 0x3012, the long
    // form ends at 0x3004 and goes to 0x3104.
    void expect_branch(const Bytes& code, uint16_t offset) {
        const ConditionCase& c = GetParam();
        set_cc(c.cc);
        run(Q, code);
        const uint16_t next = static_cast<uint16_t>(Q + code.size());
        EXPECT_EQ(cpu.pc.v, c.taken ? next + offset : next);
        EXPECT_EQ(packed_cc(), c.cc);
    }
};

TEST_P(Condition, ShortBranch) {
    const uint8_t condition = GetParam().condition;
    expect_branch({static_cast<uint8_t>(0x20 | condition), 0x10}, 0x10);
}

TEST_P(Condition, LongBranch) {
    const uint8_t condition = GetParam().condition;
    // The long form of branch always has an opcode of its own, 0x16, and takes three bytes; the
    // other conditions put a 0x10 prefix before the short opcode and take four.
    if (condition == 0) expect_branch({0x16, 0x01, 0x00}, 0x100);
    else expect_branch({0x10, static_cast<uint8_t>(0x20 | condition), 0x01, 0x00}, 0x100);
}

// Each even condition is the complement of the odd one after it. Rows that set every flag outside
// the condition, such as HigherIgnoresOthers, catch a test that reads the wrong bit. The signed
// conditions compare N with V: greater or equal holds when they are equal, less or equal when they
// differ or Z is set.
const ConditionCase condition_cases[] = {
    {"AlwaysClear", 0x0, 0x00, true},
    {"AlwaysAllSet", 0x0, 0xFF, true},
    {"NeverClear", 0x1, 0x00, false},
    {"NeverAllSet", 0x1, 0xFF, false},
    {"HigherClear", 0x2, 0x00, true},
    {"HigherCarry", 0x2, C, false},
    {"HigherZero", 0x2, Z, false},
    {"HigherIgnoresOthers", 0x2, H | N | V, true},
    {"LowerSameClear", 0x3, 0x00, false},
    {"LowerSameCarry", 0x3, C, true},
    {"LowerSameZero", 0x3, Z, true},
    {"CarryClearTaken", 0x4, H | N | Z | V, true},
    {"CarryClearNotTaken", 0x4, C, false},
    {"CarrySetTaken", 0x5, C, true},
    {"CarrySetNotTaken", 0x5, H | N | Z | V, false},
    {"NotEqualTaken", 0x6, H | N | V | C, true},
    {"NotEqualNotTaken", 0x6, Z, false},
    {"EqualTaken", 0x7, Z, true},
    {"EqualNotTaken", 0x7, H | N | V | C, false},
    {"OverflowClearTaken", 0x8, H | N | Z | C, true},
    {"OverflowClearNotTaken", 0x8, V, false},
    {"OverflowSetTaken", 0x9, V, true},
    {"OverflowSetNotTaken", 0x9, H | N | Z | C, false},
    {"PlusTaken", 0xA, H | Z | V | C, true},
    {"PlusNotTaken", 0xA, N, false},
    {"MinusTaken", 0xB, N, true},
    {"MinusNotTaken", 0xB, H | Z | V | C, false},
    {"GreaterEqualBothClear", 0xC, 0x00, true},
    {"GreaterEqualBothSet", 0xC, N | V, true},
    {"GreaterEqualNegative", 0xC, N, false},
    {"GreaterEqualOverflow", 0xC, V, false},
    {"LessNegative", 0xD, N, true},
    {"LessOverflow", 0xD, V, true},
    {"LessBothClear", 0xD, Z | C, false},
    {"LessBothSet", 0xD, N | V, false},
    {"GreaterBothClear", 0xE, 0x00, true},
    {"GreaterBothSet", 0xE, N | V, true},
    {"GreaterZero", 0xE, Z, false},
    {"GreaterNegative", 0xE, N, false},
    {"LessEqualZero", 0xF, Z, true},
    {"LessEqualNegative", 0xF, N, true},
    {"LessEqualOverflow", 0xF, V, true},
    {"LessEqualBothClear", 0xF, C, false},
    {"LessEqualBothSet", 0xF, N | V, false},
};

INSTANTIATE_TEST_SUITE_P(Branches, Condition, ::testing::ValuesIn(condition_cases), CaseName{});

// The registers hold different values so that a mix-up shows in the comparison. The rows below
// depend on some of them: DP 0x12 makes direct address 0x40 into 0x1240, X is the base of the
// indexed targets, and C is set in CC, so LBCS is taken.
constexpr Registers BASE{
    .a = 0x11, .b = 0x22, .dp = 0x12, .cc = 0x2B, .x = 0x5000, .y = 0x5152, .u = 0x6162, .s = 0x2000};

// One jump, branch, call or return: where it goes, where S ends and what
// it leaves on the stack.
struct TransferOfControlCase {
    const char* name;
    uint16_t at;
    Bytes code;
    Bytes stack;  // at S before the instruction
    uint16_t pc_after;
    uint16_t s_after;
    Bytes pushed;  // at S after the instruction
};

class TransferOfControl : public CpuTableTest<TransferOfControlCase> {};

TEST_P(TransferOfControl, DestinationAndStack) {
    const TransferOfControlCase& c = GetParam();
    set_registers(BASE);
    place(BASE.s, c.stack);
    run(c.at, c.code);
    // The expected state is the starting one with only PC and S replaced, so a transfer that
    // changes another register or the flags fails.
    Registers expected = BASE;
    expected.pc = c.pc_after;
    expected.s = c.s_after;
    EXPECT_EQ(registers(), expected);
    // With nothing listed as pushed, this compares two empty sequences and says nothing about the
    // stack memory.
    EXPECT_EQ(bytes_at(c.s_after, c.pushed.size()), c.pushed);
}

// Offsets are signed and addresses wrap at 16 bits: from 0x3002, 0x80 goes back 128 to 0x2F82, and
// 0xFFF2 + 0x7F gives 0x0071. Return addresses lie high byte first. In the JSR through S with
// post-increment, the target 0x2000 is taken first, S steps to 0x2002, and the push brings it back
// to 0x2000, over the bytes it pointed at.
const TransferOfControlCase transfer_of_control_cases[] = {
    {"BraOffset80GoesBack128", Q, {0x20, 0x80}, {}, 0x2F82, 0x2000, {}},
    {"BraOffset7FGoesForward127", Q, {0x20, 0x7F}, {}, 0x3081, 0x2000, {}},
    {"BraWrapsBelowZero", 0x0000, {0x20, 0xF0}, {}, 0xFFF2, 0x2000, {}},
    {"BraWrapsPastTop", 0xFFF0, {0x20, 0x7F}, {}, 0x0071, 0x2000, {}},
    {"LbraWrapsPastTop", 0xFFF0, {0x16, 0x00, 0x20}, {}, 0x0013, 0x2000, {}},
    {"LbcsGoesBack", Q, {0x10, 0x25, 0xFF, 0x00}, {}, 0x2F04, 0x2000, {}},
    {"LbrnTakesFourBytes", Q, {0x10, 0x21, 0x12, 0x34}, {}, Q + 4, 0x2000, {}},
    {"BsrPushesNext", Q, {0x8D, 0x10}, {}, 0x3012, 0x1FFE, {0x30, 0x02}},
    {"BsrToItself", Q, {0x8D, 0xFE}, {}, Q, 0x1FFE, {0x30, 0x02}},
    {"LbsrPushesNext", Q, {0x17, 0x01, 0x00}, {}, 0x3103, 0x1FFE, {0x30, 0x03}},
    {"JsrExtendedPushesNext", Q, {0xBD, 0x45, 0x67}, {}, 0x4567, 0x1FFE, {0x30, 0x03}},
    {"JsrDirectPushesNext", Q, {0x9D, 0x40}, {}, 0x1240, 0x1FFE, {0x30, 0x02}},
    {"JsrIndexedPushesNext", Q, {0xAD, 0x89, 0x01, 0x00}, {}, 0x5100, 0x1FFE, {0x30, 0x04}},
    {"JsrThroughSPostIncrementPushesAtSteppedS", Q, {0xAD, 0xE1}, {}, 0x2000, 0x2000, {0x30, 0x02}},
    {"JmpExtended", Q, {0x7E, 0x45, 0x67}, {}, 0x4567, 0x2000, {}},
    {"JmpDirect", Q, {0x0E, 0x80}, {}, 0x1280, 0x2000, {}},
    {"JmpIndexed", Q, {0x6E, 0x84}, {}, 0x5000, 0x2000, {}},
    {"RtsReturns", Q, {0x39}, {0x12, 0x34}, 0x1234, 0x2002, {}},
};

INSTANTIATE_TEST_SUITE_P(Instructions, TransferOfControl, ::testing::ValuesIn(transfer_of_control_cases), CaseName{});

using Subroutine = CpuTest;

TEST_F(Subroutine, RtsReturnsPastTheBsr) {
    set_registers({.s = 0x2000});
    // BSR skips the two NOPs to reach the RTS at 0x3004; the second instruction run is that RTS,
    // which returns to the first NOP.
    run(Q, {0x8D, 0x02, 0x12, 0x12, 0x39}, 2);
    EXPECT_EQ(cpu.pc.v, Q + 2);
    EXPECT_EQ(cpu.s.v, 0x2000);
}

using Sync = CpuTest;

TEST_F(Sync, SyncAndNopAreTwoInstructions) {
    set_registers(BASE);
    // The INCA after the NOP is a tell-tale: if SYNC and NOP counted as one instruction, it would
    // run as the second, raising A to 0x12 and leaving PC one byte further.
    run(Q, {0x13, 0x12, 0x4C}, 2);
    Registers expected = BASE;
    expected.pc = Q + 2;
    EXPECT_EQ(registers(), expected);
}

// RTI pulls CC, then the rest of the entire state when E is set, then PC.
struct ReturnCase {
    const char* name;
    Bytes stack;
    Registers after;
};

class Return : public CpuTableTest<ReturnCase> {};

TEST_P(Return, PullsTheFrame) {
    const ReturnCase& c = GetParam();
    set_registers(BASE);
    place(BASE.s, c.stack);
    run(Q, {0x3B});
    EXPECT_EQ(registers(), c.after);
}

// Bit 7 of the pulled CC decides the length of the frame: 0x45 has it clear, so PC follows at once
// and S rises by 3; 0xD5 has it set, so S rises by 12. BASE has E clear, so the second row also
// proves that the decision uses the pulled byte and not the old one. The first row keeps spare
// bytes on the stack that would show in the registers if too much were pulled.
const ReturnCase return_cases[] = {
    {"EntireClearPullsThreeBytes",
     {0x45, 0x40, 0x00, 0xA1, 0xB2, 0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC},
     [] {
         Registers r = BASE;
         r.cc = 0x45;
         r.s = 0x2003;
         r.pc = 0x4000;
         return r;
     }()},
    {"EntireSetPullsTwelveBytes",
     {0xD5, 0xA1, 0xB2, 0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x40, 0x00},
     {.a = 0xA1, .b = 0xB2, .dp = 0xC3, .cc = 0xD5, .x = 0x1234, .y = 0x5678, .u = 0x9ABC, .s = 0x200C, .pc = 0x4000}},
};

INSTANTIATE_TEST_SUITE_P(Rti, Return, ::testing::ValuesIn(return_cases), CaseName{});

class Interrupt : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        // The vector is stored high byte first, so the interrupt routine starts at 0x5000.
        place(IRQ_VECTOR, {0x50, 0x00});
    }

    static constexpr Registers STATE{
        .a = 0xA1, .b = 0xB2, .dp = 0xC3, .cc = 0x6B, .x = 0x1234, .y = 0x5678, .u = 0x9ABC, .s = 0x2000, .pc = 0x4321};
};

TEST_F(Interrupt, MaskedChangesNothing) {
    Registers masked = STATE;
    masked.cc |= CC_I;
    set_registers(masked);
    EXPECT_FALSE(cpu_irq());
    EXPECT_EQ(registers(), masked);
    // The memory where the frame would go must still be zero, so a masked request may not push
    // anything even if it put S back afterwards.
    EXPECT_EQ(bytes_at(0x2000 - 12, 12), Bytes(12, 0));
}

TEST_F(Interrupt, TakenPushesTheEntireState) {
    set_registers(STATE);
    EXPECT_TRUE(cpu_irq());
    Registers expected = STATE;
    expected.cc = STATE.cc | CC_E | CC_I;
    expected.s = 0x2000 - 12;
    expected.pc = 0x5000;
    EXPECT_EQ(registers(), expected);
    // The stack grows downwards and PC is pushed first, so it ends at the highest address and CC
    // at the lowest, where RTI pulls it first.
    EXPECT_EQ(bytes_at(0x2000 - 12, 12),
              (Bytes{STATE.cc | CC_E, 0xA1, 0xB2, 0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x43, 0x21}));
}

TEST_F(Interrupt, PushedCcCarriesTheCurrentFlags) {
    set_registers(STATE);
    // The byte and the host flags disagree on purpose: Z is only in the host flags, so the entry
    // must pack them before it pushes CC, giving 0x84.
    cpu.cc.v = 0x00;
    cpu.host_flags.v = HF_Z;
    EXPECT_TRUE(cpu_irq());
    EXPECT_EQ(mem[0x2000 - 12], CC_E | Z);
}

TEST_F(Interrupt, PushesWrapByteByByteBelowZero) {
    Registers state = STATE;
    // Twelve bytes down from 0x0002 wraps to 0xFFF6: PC fills 0x0000 and 0x0001, and the other ten
    // bytes go to the top of memory. PC after the entry is not compared here.
    state.s = 0x0002;
    set_registers(state);
    ASSERT_TRUE(cpu_irq());
    EXPECT_EQ(cpu.s.v, 0xFFF6);
    EXPECT_EQ(bytes_at(0x0000, 2), (Bytes{0x43, 0x21}));
    EXPECT_EQ(bytes_at(0xFFF6, 10), (Bytes{STATE.cc | CC_E, 0xA1, 0xB2, 0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    // The array goes on past the 64 KB address space, so a push that failed to wrap could land
    // here without being noticed otherwise.
    EXPECT_EQ(mem[0x10000], 0);
}

TEST_F(Interrupt, RtiRestoresEveryRegister) {
    mem[0x5000] = 0x3B;
    set_registers(STATE);
    ASSERT_TRUE(cpu_irq());
    cpu_execute(1);
    Registers expected = STATE;
    expected.cc |= CC_E;
    EXPECT_EQ(registers(), expected);
}

}  // namespace
