// The frame loop's decisions, pass by pass: which passes draw, the readout
// figures, pausing.
#include "machine/frame_loop.hpp"

#include <string>
#include <vector>

#include "machine_fixture.hpp"

namespace {

using namespace torvex;

// The three callbacks below record into these variables. They outlive a test, so SetUp has to
// clear every one of them.
int draws = 0;
std::vector<int> draw_passes;
std::vector<std::string> readouts;
bool keep_running = true;
int polls = 0;

void count_draw() {
    ++draws;
    // The frame number is read during the pass, before it moves on, so the first pass after a
    // reset is recorded as 1.
    draw_passes.push_back(frame_number);
}
void keep_readout(const char* text) { readouts.emplace_back(text); }
// Returning false is how a poll asks to quit; a test sets keep_running to choose the answer.
bool poll() {
    ++polls;
    return keep_running;
}

const FrameLoopIo io{count_draw, keep_readout, poll};

class FrameLoopTest : public MachineTest {
protected:
    // The machine is loaded and reset first, then the loop's own state, then the records of the
    // callbacks.
    void SetUp() override {
        MachineTest::SetUp();
        frame_loop_reset();
        draws = 0;
        draw_passes.clear();
        readouts.clear();
        keep_running = true;
        polls = 0;
    }

    // The result of frame_pass is ignored, so these passes go on even after one that returned
    // false. Tests of the loop's end call frame_pass themselves.
    void passes(int n) {
        for (int i = 0; i < n; ++i) frame_pass(io);
    }

    // A measuring period of n passes: the ticks cross the limit in its last pass.
    void period(int n) {
        // The tick count is set by hand just before the last pass, so the length of a period is a
        // number of passes and does not depend on real time.
        passes(n - 1);
        tick_count = READOUT_TICKS + 1;
        passes(1);
    }
};

TEST_F(FrameLoopTest, TickPeriodIsSixteenMilliseconds) { EXPECT_EQ(TICK_PERIOD_MS, 16); }

struct DrawCase {
    int skip;
    int passes;
    // The frame numbers expected to draw, counted from 1: with a skip of 5, twelve passes draw at
    // 5 and 10.
    std::vector<int> drawn;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << "skip " << c.skip << ", " << c.passes << " passes"; }

class FrameSkipTest : public FrameLoopTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(FrameSkipTest, DrawsOnMultiplesOfTheSkip) {
    frame_skip = GetParam().skip;
    passes(GetParam().passes);
    EXPECT_EQ(draw_passes, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Skips, FrameSkipTest,
                         ::testing::Values(DrawCase{5, 12, {5, 10}}, DrawCase{1, 3, {1, 2, 3}},
                                           DrawCase{10, 25, {10, 20}}));

// The default skip is 5, so the first six passes draw at 5 and leave the number at 7. The next
// three are 7, 8 and 9, and with a skip of 3 only 9 draws. Had the number started again at 1, the
// second draw would be at 3.
TEST_F(FrameLoopTest, ChangingTheSkipKeepsTheFrameNumber) {
    passes(6);
    frame_skip = 3;
    passes(3);
    EXPECT_EQ(draw_passes, (std::vector<int>{5, 9}));
}

// The eight passes are numbered INT32_MAX - 2 to INT32_MAX, then INT32_MIN to INT32_MIN + 4.
// INT32_MIN + 3 is -2147483645, again a multiple of 5, so drawing by multiples carries on below
// zero.
TEST_F(FrameLoopTest, FrameNumberWrapsAtTheTopOfItsRange) {
    paused = true;
    frame_number = INT32_MAX - 2;  // a multiple of 5
    passes(8);
    EXPECT_EQ(frame_number, INT32_MIN + 5);
    EXPECT_EQ(draw_passes, (std::vector<int>{INT32_MAX - 2, INT32_MIN + 3}));
}

// A headless run never reaches a readout, so nothing resets these counters.
TEST_F(FrameLoopTest, PassCountersWrapAtTheTopOfTheirRange) {
    paused = true;
    // With a skip of 1 both passes draw, so the drawn count wraps along with the run count.
    frame_skip = 1;
    frames_run = INT32_MAX;
    frames_drawn = INT32_MAX;
    passes(2);
    EXPECT_EQ(frames_run, INT32_MIN + 1);
    EXPECT_EQ(frames_drawn, INT32_MIN + 1);
}

// The pass raises frames_run to INT32_MAX - 1, equal to the old average. Their mean is the same
// number, but their sum does not fit in 32 bits, so it cannot be taken in int32_t.
TEST_F(FrameLoopTest, ReadoutAverageOfTwoLargeCountsDoesNotOverflow) {
    paused = true;
    frames_run_average = INT32_MAX - 1;
    frames_run = INT32_MAX - 2;
    tick_count = READOUT_TICKS + 1;
    passes(1);
    EXPECT_EQ(frames_run_average, INT32_MAX - 1);
    ASSERT_EQ(readouts.size(), 1u);
    EXPECT_EQ(readouts[0], "2147483646/0/0  ");  // INT32_MAX - 1
}

TEST_F(FrameLoopTest, EachPassTakesTheInterruptAndRunsToTheIdleLoop) {
    passes(3);
    // The first pass starts at the reset address with I set: no interrupt.
    EXPECT_EQ(mem[0x0020], 0x01);  // 0xFF, then two interrupts
    EXPECT_EQ(cpu.pc.v, 0x8126);
    EXPECT_EQ(frame_number, 4);
}

// Each readout takes the mean of the old average and the new count: (0 + 120) / 2 = 60, (60 + 120)
// / 2 = 90, (90 + 120) / 2 = 105. The second figure is not averaged: 120 passes with a skip of 5
// draw 24 times in each period.
TEST_F(FrameLoopTest, FirstFigureIsARunningAverageOfPasses) {
    for (int i = 0; i < 3; ++i) period(120);
    EXPECT_EQ(readouts, (std::vector<std::string>{"60/24/0  ", "90/24/0  ", "105/24/0  "}));
}

struct SwitchFigure {
    int32_t switches;
    const char* readout;
};

void PrintTo(const SwitchFigure& c, std::ostream* os) { *os << c.switches << " switches"; }

class SwitchFigureTest : public FrameLoopTest, public ::testing::WithParamInterface<SwitchFigure> {};

// Ten passes give (0 + 10) / 2 = 5 and draw at 5 and 10, hence the "5/2" in each row. The division
// drops its remainder: 59 switches show 0 and 150 show 2. The readout then clears the count for
// the next period.
TEST_P(SwitchFigureTest, ThirdFigureIsSwitchesOverSixty) {
    paused = true;
    passes(9);
    bank_switch_count = GetParam().switches;
    tick_count = READOUT_TICKS + 1;
    passes(1);
    ASSERT_EQ(readouts.size(), 1u);
    EXPECT_EQ(readouts[0], GetParam().readout);
    EXPECT_EQ(bank_switch_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchFigureTest,
                         ::testing::Values(SwitchFigure{59, "5/2/0  "}, SwitchFigure{60, "5/2/1  "},
                                           SwitchFigure{150, "5/2/2  "}));

// A count equal to the limit is not enough. When the readout comes, the ticks go to 0 and no
// excess is carried into the next period.
TEST_F(FrameLoopTest, ReadoutWaitsForMoreThanSixtyTicksAndDropsTheSurplus) {
    tick_count = READOUT_TICKS;
    passes(1);
    EXPECT_TRUE(readouts.empty());
    EXPECT_EQ(tick_count, READOUT_TICKS);
    tick_count = 67;
    passes(1);
    EXPECT_EQ(readouts.size(), 1u);
    EXPECT_EQ(tick_count, 0);
    EXPECT_EQ(frames_run, 0);
    EXPECT_EQ(frames_drawn, 0);
}

// Pausing stops the processor but not the numbering: the nine passes are 3 to 11 and draw at 5 and
// 10. The twelfth pass brings the readout, (0 + 12) / 2 = 6.
TEST_F(FrameLoopTest, PausedPassesLeaveTheProcessorAndCountOn) {
    passes(2);
    const CpuState before = cpu;
    const uint8_t frames_counted = mem[0x0020];
    paused = true;
    passes(9);
    EXPECT_EQ(std::memcmp(&before, &cpu, sizeof cpu), 0);
    EXPECT_EQ(mem[0x0020], frames_counted);
    EXPECT_EQ(draws, 2);
    tick_count = READOUT_TICKS + 1;
    passes(1);
    EXPECT_EQ(readouts, (std::vector<std::string>{"6/2/0  "}));
}

// The frame advance runs the processor for one pass, drawn whatever the
// frame skip; the passes after it stand still again.
TEST_F(FrameLoopTest, FrameAdvanceRunsAndDrawsExactlyOnePassOfThePausedMachine) {
    // The largest skip keeps ordinary draws out of these few passes, so the draw at 3 can come
    // only from the advance.
    frame_skip = FRAME_SKIP_MAX;
    passes(2);
    const uint8_t frames_counted = mem[0x0020];
    paused = true;
    advance_one_pass = true;
    passes(1);
    const CpuState after_the_advance = cpu;
    // The counter is one byte, while the sum is an int; the cast makes 0xFF + 1 compare as 0x00.
    EXPECT_EQ(mem[0x0020], static_cast<uint8_t>(frames_counted + 1));
    EXPECT_EQ(draw_passes, std::vector<int>{3});
    EXPECT_FALSE(advance_one_pass);
    passes(4);
    EXPECT_EQ(std::memcmp(&after_the_advance, &cpu, sizeof cpu), 0);
    EXPECT_EQ(mem[0x0020], static_cast<uint8_t>(frames_counted + 1));
    EXPECT_EQ(draw_passes, std::vector<int>{3});
}

// Asked for while running, it changes nothing of the pass.
TEST_F(FrameLoopTest, FrameAdvanceOfARunningMachineIsAnOrdinaryPass) {
    frame_skip = FRAME_SKIP_MAX;
    advance_one_pass = true;
    passes(3);
    // The request is used up by the first pass without forcing a draw.
    EXPECT_TRUE(draw_passes.empty());
    EXPECT_FALSE(advance_one_pass);
}

// The pass is complete before the loop ends, so the number moves from 1 to 2. A quit and a fatal
// stop both return false; fatal_stop tells them apart.
TEST_F(FrameLoopTest, PassWhosePollSaysQuitIsCountedAndEndsTheLoop) {
    keep_running = false;
    EXPECT_FALSE(frame_pass(io));
    EXPECT_EQ(frame_number, 2);
    EXPECT_FALSE(fatal_stop.stopped);
}

TEST_F(FrameLoopTest, FatalStopEndsThePassBeforeItsDrawingCountersAndPoll) {
    frame_skip = 1;
    // Opcode 0x01 stops the processor. PC is one past it afterwards because the opcode has been
    // fetched. The skip of 1 means this pass would otherwise have drawn.
    mem[0x0300] = 0x01;
    cpu.pc.v = 0x0300;
    EXPECT_FALSE(frame_pass(io));
    EXPECT_TRUE(fatal_stop.stopped);
    EXPECT_EQ(cpu.pc.v, 0x0301);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(frame_number, 1);
    EXPECT_EQ(frames_run, 0);
}

}  // namespace
