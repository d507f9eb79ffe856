// The routines run one after the other by tail calls that must be jumps in
// every build: a long budget through every family of routines (indexed
// loads and stores, the ALU, stacking on both stacks, exchange and
// transfer, branches long and short, subroutines) in one call, on a thread
// whose stack is only 1 MB. A lost tail call grows the stack by a frame an
// instruction and overflows it within a few thousand.
#include "cpu_fixture.hpp"
#include "support/small_stack.hpp"

namespace long_budget_test {
namespace {

using namespace torvex;

constexpr uint16_t START = 0x3000;
constexpr std::size_t SMALL_STACK = 1 << 20;
constexpr uint32_t BUDGET = 3'000'000;

// One sweep adds 3 to every byte of $2000-$27FF, fifteen instructions a byte:
//   LDX #$2000 / LDY #$3080 / LDU #$1800 / LDS #$1000
//   loop: LDA ,X+ / ADDA #3 / STA -1,X / LDB [,Y] / PSHS A,B / PSHU X /
//         EXG A,B / TFR A,B / PULS A,B / PULU X / BSR sub / CMPX #$2800 /
//         BNE loop / LDX #$2000 / LBRA loop
//   sub: MUL / RTS
const Bytes SWEEPS{0x8E, 0x20, 0x00, 0x10, 0x8E, 0x30, 0x80, 0xCE, 0x18, 0x00, 0x10, 0xCE, 0x10, 0x00,
                   0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0xE6, 0xB4, 0x34, 0x06, 0x36, 0x10, 0x1E, 0x89,
                   0x1F, 0x89, 0x35, 0x06, 0x37, 0x10, 0x8D, 0x0B, 0x8C, 0x28, 0x00, 0x26, 0xE5, 0x8E,
                   0x20, 0x00, 0x16, 0xFF, 0xDF, 0x3D, 0x39};

void run_budget() { cpu_execute(BUDGET); }

using LongBudget = CpuTest;

TEST_F(LongBudget, EveryFamilyRunsMillionsOfInstructionsOnASmallStack) {
    place(START, SWEEPS);
    place(0x3080, {0x21, 0x00});  // [,Y] reads $2100
    cpu.pc.v = START;
    ASSERT_TRUE(test_support::run_on_a_stack_of(SMALL_STACK, run_budget));
    // Four loads, 97 whole sweeps of 2,048 x 15 + 2 instructions, then 1,330
    // bytes of the 98th and twelve instructions of the next (its store
    // done): it stops in the subroutine, before the RTS.
    EXPECT_EQ(mem[0x2000], static_cast<uint8_t>(3 * 98));
    EXPECT_EQ(mem[0x2000 + 1330], static_cast<uint8_t>(3 * 98));
    EXPECT_EQ(mem[0x2000 + 1331], static_cast<uint8_t>(3 * 97));
    EXPECT_EQ(mem[0x27FF], static_cast<uint8_t>(3 * 97));
    EXPECT_EQ(cpu.s.v, 0x0FFE);
    EXPECT_EQ(read_word(0x0FFE), 0x3024);
    EXPECT_EQ(cpu.u.v, 0x1800);
    EXPECT_EQ(cpu.pc.v, 0x3030);
}

}  // namespace
}  // namespace long_budget_test
