// The execution loop: the instruction count, the idle-loop exit, fetches and
// word accesses at the top of the address space, cpu_init and cpu_reset.
#include "cpu/control_ops.hpp"
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

constexpr uint16_t Q = 0x3000;
constexpr uint8_t INCA = 0x4C;

// Each instruction counts once, whatever its length; the INCA after it must
// not run.
struct OneInstructionCase {
    const char* name;
    Bytes code;
};

class OneInstruction : public CpuTableTest<OneInstructionCase> {};

TEST_P(OneInstruction, BudgetOfOneRunsOneInstruction) {
    const OneInstructionCase& c = GetParam();
    Bytes code = c.code;
    code.push_back(INCA);
    set_registers({.s = 0x2000});
    run(Q, code);
    EXPECT_EQ(cpu.pc.v, Q + c.code.size());
    EXPECT_EQ(cpu.a.v, 0);
}

const OneInstructionCase one_instruction_cases[] = {
    {"Nop", {0x12}},
    {"PageTwoLoad", {0x10, 0x8E, 0x12, 0x34}},
    {"PageThreeCompare", {0x11, 0x83, 0x00, 0x00}},
    {"LongBranchNever", {0x10, 0x21, 0x00, 0x00}},
    {"Transfer", {0x1F, 0x12}},
    {"Exchange", {0x1E, 0x12}},
    {"IndexedWithOffset16", {0xE6, 0x89, 0x00, 0x10}},
    {"IndirectIndexed", {0xE6, 0x94}},
    {"Push", {0x34, 0x06}},
};

INSTANTIATE_TEST_SUITE_P(Lengths, OneInstruction, ::testing::ValuesIn(one_instruction_cases), CaseName{});

using Budget = CpuTest;

TEST_F(Budget, BudgetOfZeroRunsNothing) {
    run(Q, Bytes(5, INCA), 0);
    EXPECT_EQ(cpu.a.v, 0);
    EXPECT_EQ(cpu.pc.v, Q);
    EXPECT_EQ(cpu.remaining, 0u);
}

TEST_F(Budget, RunsExactlyTheBudgetAndLeavesNoneOfIt) {
    run(Q, Bytes(5, INCA), 3);
    EXPECT_EQ(cpu.a.v, 3);
    EXPECT_EQ(cpu.pc.v, Q + 3);
    EXPECT_EQ(cpu.remaining, 0u);
}

// Routines run one after the other without growing the stack, so a budget
// far beyond a frame's runs too.
TEST_F(Budget, MillionsOfInstructionsInOneCall) {
    // loop: INCB / BNE loop / INCA / BRA loop
    run(Q, {0x5C, 0x26, 0xFD, 0x4C, 0x20, 0xFA}, 6'000'000);
    // 256 passes of the inner pair take 514 instructions per INCA.
    EXPECT_EQ(cpu.a.v, static_cast<uint8_t>(6'000'000 / 514));
    EXPECT_EQ(cpu.remaining, 0u);
}

// A BRA that lands on the idle loop ends the call and drops the rest of the
// budget; nothing else that reaches it does, and the budget runs out. INCAs
// fill the idle loop, so each one run after the landing shows in A.
constexpr uint16_t IDLE = IDLE_LOOP_ADDRESS;

struct IdleCase {
    const char* name;
    uint16_t at;
    Bytes code;
    uint8_t a_after;
    uint16_t pc_after;
};

class IdleLoop : public CpuTableTest<IdleCase> {};

TEST_P(IdleLoop, OnlyBraEndsTheCall) {
    const IdleCase& c = GetParam();
    place(IDLE, Bytes(10, INCA));
    set_registers({.cc = CC_Z, .s = 0x2000});
    run(c.at, c.code, 3);
    EXPECT_EQ(cpu.a.v, c.a_after);
    EXPECT_EQ(cpu.pc.v, c.pc_after);
    EXPECT_EQ(cpu.remaining, 0u);
}

const IdleCase idle_cases[] = {
    {"BraWithZeroOffsetLands", IDLE - 2, {0x20, 0x00}, 0, IDLE},
    {"BraForwardLands", 0x8100, {0x20, 0x24}, 0, IDLE},
    {"BraBackwardLands", IDLE + 10, {0x20, 0xF4}, 0, IDLE},
    {"BraElsewhereContinues", IDLE - 2, {0x20, 0x02}, 2, IDLE + 4},
    {"BeqContinues", IDLE - 2, {0x27, 0x00}, 2, IDLE + 2},
    {"LbraContinues", IDLE - 3, {0x16, 0x00, 0x00}, 2, IDLE + 2},
    {"LbeqContinues", IDLE - 4, {0x10, 0x27, 0x00, 0x00}, 2, IDLE + 2},
    {"JmpContinues", 0x8000, {0x7E, IDLE >> 8, IDLE & 0xFF}, 2, IDLE + 2},
    {"BsrContinues", IDLE - 2, {0x8D, 0x00}, 2, IDLE + 2},
};

INSTANTIATE_TEST_SUITE_P(Branches, IdleLoop, ::testing::ValuesIn(idle_cases), CaseName{});

using IdleExit = CpuTest;

TEST_F(IdleExit, NextInterruptReturnsToTheIdleLoop) {
    place(IRQ_VECTOR, {0x50, 0x00});
    set_registers({.s = 0x2000});
    run(IDLE - 2, {0x20, 0x00}, 100);
    ASSERT_TRUE(cpu_irq());
    EXPECT_EQ(bytes_at(0x2000 - 2, 2), (Bytes{IDLE >> 8, IDLE & 0xFF}));
}

using TopOfMemory = CpuTest;

TEST_F(TopOfMemory, FetchAtTopWrapsToZero) {
    mem[0xFFFF] = 0x12;
    mem[0x0000] = INCA;
    cpu.pc.v = 0xFFFF;
    cpu_execute(1);
    EXPECT_EQ(cpu.pc.v, 0x0000);
    cpu_execute(1);
    EXPECT_EQ(cpu.a.v, 1);
    EXPECT_EQ(cpu.pc.v, 0x0001);
}

TEST_F(TopOfMemory, ImmediateByteAtTopContinuesAtZero) {
    place(0xFFFE, {0x86, 0x42});
    mem[0x0000] = INCA;
    cpu.pc.v = 0xFFFE;
    cpu_execute(2);
    EXPECT_EQ(cpu.a.v, 0x43);
    EXPECT_EQ(cpu.pc.v, 0x0001);
}

TEST_F(TopOfMemory, ImmediateWordAtTopTakesGuardByte) {
    place(0xFFFE, {0xCC, 0x12, 0x34});
    mem[0x0000] = 0x99;
    cpu.pc.v = 0xFFFE;
    cpu_execute(1);
    EXPECT_EQ(read_d(), 0x1234u);
    EXPECT_EQ(cpu.pc.v, 0x0001);
}

TEST_F(TopOfMemory, ReadWordTakesGuardByte) {
    place(0xFFFF, {0x12, 0x34});
    mem[0x0000] = 0x56;
    EXPECT_EQ(read_word(0xFFFF), 0x1234u);
}

TEST_F(TopOfMemory, WriteWordLeavesZeroAlone) {
    mem[0x0000] = 0x56;
    write_word(0xFFFF, 0xABCD);
    EXPECT_EQ(bytes_at(0xFFFF, 2), (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(mem[0x0000], 0x56);
}

using Operands = CpuTest;

TEST_F(Operands, DirectWordSpansIntoTheNextPage) {
    place(0x12FF, {0xAB, 0xCD});
    set_registers({.dp = 0x12});
    run(Q, {0xDC, 0xFF});
    EXPECT_EQ(read_d(), 0xABCDu);
}

TEST_F(Operands, WordsAreBigEndian) {
    place(0x2000, {0x12, 0x34});
    EXPECT_EQ(read_word(0x2000), 0x1234u);
    write_word(0x2002, 0x5678);
    EXPECT_EQ(bytes_at(0x2002, 2), (Bytes{0x56, 0x78}));
}

using Lifecycle = CpuTest;

TEST_F(Lifecycle, InitZeroesTheWholeImage) {
    mem[0x0000] = 1;
    mem[0x8000] = 2;
    mem[0x10000] = 3;
    cpu_init();
    EXPECT_EQ(cpu.mem, mem);
    EXPECT_EQ(bytes_at(0, MEMORY_IMAGE_SIZE), Bytes(MEMORY_IMAGE_SIZE, 0));
}

TEST_F(Lifecycle, ResetLoadsVectorAndKeepsDataRegisters) {
    place(0xFFFE, {0x81, 0x23});
    const Registers before{
        .a = 0x11, .b = 0x22, .dp = 0x33, .cc = 0xAF, .x = 0x4142, .y = 0x5152, .u = 0x6162, .s = 0x7172, .pc = 0x1234};
    set_registers(before);
    cpu_reset();
    EXPECT_EQ(cpu.host_flags.v & HF_ALL, 0u);
    Registers expected = before;
    expected.dp = 0;
    expected.cc = CC_F | CC_I;
    expected.pc = 0x8123;
    EXPECT_EQ(registers(), expected);
}

}  // namespace
