// The pacing of the passes, driven by the frame loop with a stand-in clock:
// each drawn frame and each slow pass takes the stand-in time, each sleep
// passes it (and a little more when the case oversleeps). The fast-forward
// is held over a span of passes.
#include "services/session/pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "machine/frame_loop.hpp"
#include "machine/machine_fixture.hpp"
#include "support/case_names.hpp"

namespace pacer_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

constexpr int64_t MS = 1'000'000;
constexpr int64_t BOARD_PERIOD_NS = NANOSECONDS_PER_SECOND / BOARD_PASSES_PER_SECOND;

// When pass N of a count ends, from the count's start.
constexpr int64_t time_of_pass(int64_t n) { return n * NANOSECONDS_PER_SECOND / BOARD_PASSES_PER_SECOND; }

// What the stand-in time does: each drawn frame costs it, one slow pass
// costs it more, each sleep lasts longer than asked.
struct Costs {
    int64_t draw = 0;
    int slow_pass = 0;  // 0: none
    int64_t slow = 0;
    int64_t oversleep = 0;
};

// The stand-in host: its time, its costs, and the sleeps asked for.
struct StandInHost {
    int64_t now = 0;
    Costs costs;
    int passes = 0;
    int64_t first_pace_at = -1;
    std::vector<int64_t> sleeps;  // by pass, 0 for none
    Pacer pacer;
    int fast_forward_from = 0, fast_forward_to = -1;  // the passes it is held at, both included
};

StandInHost host;

int64_t stand_in_now() { return host.now; }

void stand_in_sleep(int64_t ns) {
    host.sleeps.back() = ns;
    host.now += ns + host.costs.oversleep;
}

constexpr PacerClock STAND_IN_CLOCK{stand_in_now, stand_in_sleep};

void draw() { host.now += host.costs.draw; }
void show(const char*) {}

// As the program does: the pass is paced before its poll.
bool pace_and_poll() {
    ++host.passes;
    if (host.passes == host.costs.slow_pass) host.now += host.costs.slow;
    if (host.first_pace_at < 0) host.first_pace_at = host.now;
    host.sleeps.push_back(0);
    const bool fast_forward = host.passes >= host.fast_forward_from && host.passes <= host.fast_forward_to;
    pace_pass(host.pacer, STAND_IN_CLOCK, fast_forward);
    return true;
}

const FrameLoopIo STAND_IN_LOOP{draw, show, pace_and_poll};

class PacerTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        host = StandInHost{};
    }

    static void run(Speed speed, int passes) {
        host.pacer.speed = speed;
        for (int i = 0; i < passes; ++i) ASSERT_TRUE(frame_pass(STAND_IN_LOOP));
    }

    static int64_t elapsed() { return host.now - host.first_pace_at; }
};

struct BoardSpeedCase {
    const char* name;
    int32_t frame_skip;
    Costs costs;
};

class BoardSpeedTest : public PacerTest, public ::testing::WithParamInterface<BoardSpeedCase> {};

// Pass N ends N/60 s after the first one's work, give or take the last
// sleep's oversleep: nothing that came before adds up.
TEST_P(BoardSpeedTest, RunsSixtyPassesASecond) {
    const BoardSpeedCase& c = GetParam();
    constexpr int PASSES = 600;
    frame_skip = c.frame_skip;
    host.costs = c.costs;
    run(Speed::Board, PASSES);
    EXPECT_EQ(elapsed(), time_of_pass(PASSES) + c.costs.oversleep);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, BoardSpeedTest,
    ::testing::Values(BoardSpeedCase{"EveryPassDrawnAndWaitingForTheRefresh", 1, {.draw = 16 * MS}},
                      BoardSpeedCase{"EveryFifthPassDrawn", 5, {.draw = 16 * MS}},
                      BoardSpeedCase{"EveryTenthPassDrawn", 10, {.draw = 2 * MS}},
                      BoardSpeedCase{"SleepsThatLastLonger", 5, {.draw = 3 * MS, .oversleep = MS / 2}},
                      BoardSpeedCase{"SlowPassMadeUpByTheNextOnes", 5,
                                     {.draw = 3 * MS, .slow_pass = 100, .slow = 200 * MS}},
                      BoardSpeedCase{"SlowPassAndSleepsThatLastLonger", 1,
                                     {.draw = 5 * MS, .slow_pass = 7, .slow = 150 * MS, .oversleep = MS / 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whichever passes the frame skip draws, ten seconds of them take ten seconds.
TEST_F(PacerTest, RunsSixtyPassesASecondAtEveryFrameSkip) {
    for (int32_t skip = 1; skip <= FRAME_SKIP_MAX; ++skip) {
        host = StandInHost{};
        host.costs.draw = 4 * MS;
        frame_skip = skip;
        run(Speed::Board, 600);
        EXPECT_EQ(elapsed(), time_of_pass(600)) << "frame skip " << skip;
    }
}

TEST_F(PacerTest, RunsAtTheBoardsSpeedByDefault) { EXPECT_EQ(Pacer{}.speed, Speed::Board); }

// Held, the fast-forward never sleeps; let go, the count starts again from
// the first pass after it, which sleeps no time made up for the passes run
// ahead.
TEST_F(PacerTest, FastForwardRunsUnpacedAndTheBoardsSpeedComesBackAfterIt) {
    frame_skip = 1;
    host.costs.draw = MS;
    host.fast_forward_from = 31;
    host.fast_forward_to = 90;
    run(Speed::Board, 150);
    for (int pass = 31; pass <= 90; ++pass) EXPECT_EQ(host.sleeps[pass - 1], 0) << "pass " << pass;
    // 30 passes paced, 60 of a millisecond each, then a count of 60 from
    // pass 91's drawing: one period, as a first pass sleeps.
    EXPECT_EQ(elapsed(), time_of_pass(30) + 61 * MS + time_of_pass(60));
    EXPECT_EQ(host.sleeps[91 - 1], time_of_pass(1));
}

// The passes behind their time run without sleeping until they are on it.
TEST_F(PacerTest, PassesAfterASlowOneSleepOnlyOnceTheyAreOnTime) {
    host.costs = {.slow_pass = 10, .slow = 5 * BOARD_PERIOD_NS + MS};
    run(Speed::Board, 20);
    for (int pass = 10; pass < 15; ++pass) EXPECT_EQ(host.sleeps[pass - 1], 0) << "pass " << pass;
    // Pass 15 is the first whose time is still to come.
    const int64_t after_the_slow_pass = time_of_pass(9) + host.costs.slow;
    EXPECT_EQ(host.sleeps[15 - 1], time_of_pass(15) - after_the_slow_pass);
}

// A pass far behind (a key held for a wait, a host that stood still) starts
// the count again: no burst of the passes it missed.
TEST_F(PacerTest, PassLongAfterItsTimeStartsTheCountAgain) {
    host.costs = {.slow_pass = 30, .slow = 3 * NANOSECONDS_PER_SECOND};
    run(Speed::Board, 60);
    for (int pass = 1; pass <= 60; ++pass) {
        EXPECT_GE(host.sleeps[pass - 1], BOARD_PERIOD_NS) << "pass " << pass;
        EXPECT_LE(host.sleeps[pass - 1], BOARD_PERIOD_NS + 1) << "pass " << pass;
    }
    // 29 passes, the stall, then 31 passes counted from its end.
    EXPECT_EQ(elapsed(), time_of_pass(29) + host.costs.slow + time_of_pass(31));
}

// A pass late by a quarter of a second at most is made up by the ones after
// it, which end on their time of the first count; a nanosecond later, the
// count starts again at that pass.
constexpr int64_t LONGEST_CATCH_UP = 250 * MS;

struct LatePassCase {
    const char* name;
    int64_t past_the_longest;
    bool starts_again;
};

class LatePassTest : public PacerTest, public ::testing::WithParamInterface<LatePassCase> {};

TEST_P(LatePassTest, IsMadeUpOrStartsTheCountAgain) {
    constexpr int SLOW_PASS = 30, PASSES = 60;
    // Pass N paces at the time of pass N - 1: the slow one is late by its
    // cost less a period.
    const int64_t period = time_of_pass(SLOW_PASS) - time_of_pass(SLOW_PASS - 1);
    host.costs = {.slow_pass = SLOW_PASS, .slow = period + LONGEST_CATCH_UP + GetParam().past_the_longest};
    run(Speed::Board, PASSES);
    EXPECT_EQ(host.sleeps[SLOW_PASS - 1], GetParam().starts_again ? time_of_pass(1) : 0);
    EXPECT_EQ(elapsed(), GetParam().starts_again
                             ? time_of_pass(SLOW_PASS - 1) + host.costs.slow + time_of_pass(PASSES - SLOW_PASS + 1)
                             : time_of_pass(PASSES));
}

INSTANTIATE_TEST_SUITE_P(Lateness, LatePassTest,
                         ::testing::Values(LatePassCase{"AtTheLongestCatchUpIsMadeUp", 0, false},
                                           LatePassCase{"ANanosecondPastItStartsTheCountAgain", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnpacedCase {
    const char* name;
    Speed speed;
};

class UnpacedSpeedTest : public PacerTest, public ::testing::WithParamInterface<UnpacedCase> {};

TEST_P(UnpacedSpeedTest, NeverSleeps) {
    frame_skip = 1;
    host.costs.draw = MS;
    run(GetParam().speed, 120);
    EXPECT_EQ(host.sleeps, std::vector<int64_t>(120, 0));
    EXPECT_EQ(elapsed(), 119 * MS);
}

INSTANTIATE_TEST_SUITE_P(Speeds, UnpacedSpeedTest,
                         ::testing::Values(UnpacedCase{"Max", Speed::Max},
                                           UnpacedCase{"PacedByTheRefreshAlone", Speed::Refresh}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pacer_test
