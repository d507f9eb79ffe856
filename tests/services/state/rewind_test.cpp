// The rewind: the run keeps the state at the start of every pass, and each
// step back gives, byte for byte, the machine state saved one pass earlier,
// down to the oldest state kept; a budget drops the oldest passes first.
// With the key held, the run steps back a pass at a time, draws each step
// and goes on from there once the key is let go.
#include "services/state/rewind.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/machine_state.hpp"
#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/run.hpp"
#include "services/session/start_up.hpp"
#include "support/rom_fixture.hpp"
#include "support/state_record_file.hpp"
#include "support/written_text.hpp"

namespace rewind_test {
namespace {

using namespace torvex;

using Record = std::vector<uint8_t>;

using test_support::saved_state;

// What the run went through: the state before the first pass and after
// each pass's poll (so states[p] is the state at the start of pass p), the
// states drawn with the number of polls before each, and the bytes the
// buffer held at its most.
struct Seen {
    std::vector<Record> states;
    std::vector<std::pair<std::size_t, Record>> drawn;
    std::vector<bool> held_after_poll;  // the key as poll p + 1 leaves it; released past the end
    // Each poll writes noise into a stretch of free RAM as long as this at
    // most, of another length each time: deltas of every size.
    uint32_t noise = 0;
    uint32_t random = 1;
    std::size_t most_bytes = 0;
};

Seen seen;

void draw() { seen.drawn.emplace_back(seen.states.size() - 1, saved_state()); }
void show_nothing() {}

constexpr uint32_t NOISE_AT = 0x2000;

void write_noise() {
    seen.random = seen.random * 1103515245u + 12345u;
    const uint32_t length = seen.noise == 0 ? 0 : (seen.random >> 8) % seen.noise;
    for (uint32_t i = 0; i < length; ++i) {
        seen.random = seen.random * 1103515245u + 12345u;
        mem[NOISE_AT + i] = static_cast<uint8_t>(seen.random >> 24);
    }
}

PollStep poll() {
    write_released_inputs();
    write_noise();
    const std::size_t polls = seen.states.size() - 1;
    hold_rewind(polls < seen.held_after_poll.size() && seen.held_after_poll[polls]);
    seen.states.push_back(saved_state());
    seen.most_bytes = std::max(seen.most_bytes, rewind_bytes());
    return PollStep::Done;
}

const PassHooks SCRIPTED{draw, show_nothing, poll};

// A machine of the busy fixture or of the board-test set, its rewind on
// within BUDGET.
class RewindTest : public ::testing::Test {
protected:
    void start(bool board_test, std::size_t budget = REWIND_BUDGET_BYTES) {
        install_busy_program(roms);
        roms.write();
        test_support::WrittenText progress;
        const std::string folder = board_test ? std::string(TORVEX_BOARDTEST_ROM_DIR) : roms.dir().string();
        ASSERT_EQ(load_machine(folder, progress.stream()), 0) << progress.text();
        started = true;
        reset_machine();
        rewind_reset(true, budget);
        seen = Seen{};
        // The input bytes as every poll leaves them, so that the first state
        // is one the run can come back to.
        write_released_inputs();
        seen.states.push_back(saved_state());
    }
    void TearDown() override {
        rewind_reset(false);
        if (started) end_machine();
    }

    // Steps back one step past the oldest of the KEPT states: each step is
    // one state older than the one before, down to the oldest, which stays.
    void expect_steps_back_to_the_oldest(std::size_t kept) {
        const std::size_t now = seen.states.size() - 1;
        for (std::size_t step = 1; step <= kept + 1; ++step) {
            EXPECT_EQ(rewind_step_back(), kept > 0) << "step " << step;
            EXPECT_TRUE(saved_state() == seen.states[now - std::min(step, kept)]) << "step " << step;
        }
    }

    RomFixture roms;
    bool started = false;
};

struct StepsCase {
    const char* name;
    bool board_test;
    long passes, steps;
};

class StepsBack : public RewindTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(StepsBack, giveTheStateSavedAsManyPassesBeforeAndStopAtTheOldest) {
    const StepsCase& c = GetParam();
    start(c.board_test);
    ASSERT_EQ(run_passes(SCRIPTED, c.passes), RunEnd::PassesDone);
    ASSERT_EQ(rewind_passes(), static_cast<std::size_t>(c.passes));
    for (long step = 1; step <= c.steps; ++step) ASSERT_TRUE(rewind_step_back());
    EXPECT_TRUE(saved_state() == seen.states[std::max(c.passes - c.steps, 0L)]);
    EXPECT_EQ(rewind_passes(), static_cast<std::size_t>(std::max(c.passes - c.steps, 1L)));
}

INSTANTIATE_TEST_SUITE_P(Steps, StepsBack,
                         ::testing::Values(StepsCase{"OnePass", false, 30, 1}, StepsCase{"SeveralPasses", false, 30, 7},
                                           StepsCase{"EveryPassKept", false, 30, 30},
                                           StepsCase{"PastTheOldest", false, 30, 45},
                                           StepsCase{"OnTheBoardTest", true, 150, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BudgetCase {
    const char* name;
    std::size_t budget;
    uint32_t noise;
    std::size_t fewest_kept, most_kept;
};

// Rounds of passes, each stepped back through to its oldest state, from
// which the next round goes on: whatever a round wrote over in the ring is
// found at its end.
constexpr long BUDGET_PASSES = 24;
constexpr int BUDGET_ROUNDS = 12;

class Budget : public RewindTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(Budget, keepsTheNewestPassesItHoldsAndNeverMore) {
    const BudgetCase& c = GetParam();
    start(false, c.budget);
    seen.noise = c.noise;
    for (int round = 1; round <= BUDGET_ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(run_passes(SCRIPTED, BUDGET_PASSES), RunEnd::PassesDone);
        EXPECT_LE(seen.most_bytes, c.budget);
        const std::size_t kept = rewind_passes();
        EXPECT_GE(kept, c.fewest_kept);
        EXPECT_LE(kept, c.most_kept);
        expect_steps_back_to_the_oldest(kept);
        EXPECT_EQ(rewind_bytes(), kept > 0 ? MACHINE_STATE_BYTES : 0);
        seen.states.push_back(saved_state());
    }
}

// The busy fixture's deltas take some hundreds of bytes, with the noise up to
// some thousands: a few kB of them wrap the ring over and over.
INSTANTIATE_TEST_SUITE_P(
    Budgets, Budget,
    ::testing::Values(BudgetCase{"TheDefault", REWIND_BUDGET_BYTES, 0, BUDGET_PASSES, BUDGET_PASSES},
                      BudgetCase{"RoomForAFewDeltas", MACHINE_STATE_BYTES + 4096, 0, 2, BUDGET_PASSES / 2},
                      BudgetCase{"RoomForAFewNoisyDeltas", MACHINE_STATE_BYTES + 8192, 3000, 2, BUDGET_PASSES / 2},
                      BudgetCase{"RoomForTheNewestAlone", MACHINE_STATE_BYTES + 16, 0, 1, 1},
                      BudgetCase{"RoomForOneStateExactly", MACHINE_STATE_BYTES, 0, 1, 1},
                      BudgetCase{"NoRoomForOneState", MACHINE_STATE_BYTES - 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The passes of a round, then from its oldest state the same passes again
// within a budget of the bytes they came to, or a byte less: the buffer is
// filled to within less than an index entry of its budget.
struct FilledCase {
    const char* name;
    std::size_t short_by;
    std::size_t dropped;
};

class FilledBudget : public RewindTest, public ::testing::WithParamInterface<FilledCase> {};

TEST_P(FilledBudget, neverHoldsMoreAndStepsBackToTheBytesOfOneState) {
    start(false);
    ASSERT_EQ(run_passes(SCRIPTED, BUDGET_PASSES), RunEnd::PassesDone);
    const std::size_t budget = rewind_bytes() - GetParam().short_by;
    expect_steps_back_to_the_oldest(BUDGET_PASSES);
    rewind_reset(true, budget);
    seen.states.push_back(saved_state());
    seen.most_bytes = 0;
    ASSERT_EQ(run_passes(SCRIPTED, BUDGET_PASSES), RunEnd::PassesDone);
    EXPECT_LE(seen.most_bytes, budget);
    const std::size_t kept = rewind_passes();
    EXPECT_EQ(kept, BUDGET_PASSES - GetParam().dropped);
    expect_steps_back_to_the_oldest(kept);
    EXPECT_EQ(rewind_bytes(), MACHINE_STATE_BYTES);
}

INSTANTIATE_TEST_SUITE_P(Budgets, FilledBudget,
                         ::testing::Values(FilledCase{"ToTheByte", 0, 0}, FilledCase{"ToOneByteOver", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewindTest, turnedOffKeepsNothingAndTheHeldKeyDoesNotStopTheRun) {
    start(false);
    ASSERT_EQ(run_passes(SCRIPTED, 5), RunEnd::PassesDone);
    ASSERT_EQ(rewind_passes(), 5u);
    rewind_reset(false);
    EXPECT_FALSE(rewind_on());
    EXPECT_EQ(rewind_passes(), 0u);
    EXPECT_EQ(rewind_bytes(), 0u);
    seen.held_after_poll.assign(20, true);
    hold_rewind(true);
    ASSERT_EQ(run_passes(SCRIPTED, 5), RunEnd::PassesDone);
    EXPECT_EQ(rewind_passes(), 0u);
    EXPECT_TRUE(seen.states[5] != seen.states[10]) << "the machine ran on";
    EXPECT_FALSE(rewind_step_back());
    EXPECT_TRUE(saved_state() == seen.states[10]) << "and stays where it is";
}

TEST_F(RewindTest, resetEmptiesTheBufferAndLetsTheKeyGo) {
    start(false);
    ASSERT_EQ(run_passes(SCRIPTED, 5), RunEnd::PassesDone);
    hold_rewind(true);
    rewind_reset(true);
    EXPECT_TRUE(rewind_on());
    EXPECT_FALSE(rewind_held());
    EXPECT_EQ(rewind_passes(), 0u);
    EXPECT_FALSE(rewind_step_back());
}

// Ten passes run, the key is held for four and let go for six: the four are
// steps back to the states at the start of passes 10, 9, 8 and 7 (states 9
// to 6), each drawn though the frame skip draws one pass in five, and the
// run goes on from the last as it went the first time.
TEST_F(RewindTest, heldInTheRunStepsBackDrawingEachStepAndGoesOnFromThereWhenLetGo) {
    start(false);
    seen.held_after_poll = {false, false, false, false, false, false, false, false, false, true, true, true, true};
    ASSERT_EQ(run_passes(SCRIPTED, 20), RunEnd::PassesDone);
    std::vector<std::pair<std::size_t, Record>> stepped;
    std::copy_if(seen.drawn.begin(), seen.drawn.end(), std::back_inserter(stepped),
                 [](const auto& drawing) { return drawing.first >= 10 && drawing.first < 14; });
    ASSERT_EQ(stepped.size(), 4u);
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        EXPECT_EQ(stepped[i].first, 10 + i);
        EXPECT_TRUE(stepped[i].second == seen.states[9 - i]) << "step " << i + 1;
    }
    // After pass 14 the machine is state 6, and each pass from there brings
    // it where the first run was a pass later.
    for (std::size_t pass = 14; pass <= 18; ++pass) {
        EXPECT_TRUE(seen.states[pass] == seen.states[pass - 8]) << "pass " << pass;
    }
    // What was stepped back over is forgotten: the buffer holds the states
    // at the start of passes 15 to 20, and before them of passes 1 to 6.
    std::vector<std::size_t> way_back = {19, 18, 17, 16, 15, 14, 5, 4, 3, 2, 1, 0, 0};
    ASSERT_EQ(rewind_passes(), 12u);
    for (const std::size_t state : way_back) {
        ASSERT_TRUE(rewind_step_back());
        EXPECT_TRUE(saved_state() == seen.states[state]) << "state " << state;
    }
}

// Held past the oldest state, the run stays on it (states 2, 1, 0, 0, 0 are
// drawn); let go there, it keeps that state once and goes on as before.
TEST_F(RewindTest, heldPastTheOldestStaysThereAndKeepsItOnceWhenLetGo) {
    start(false);
    seen.held_after_poll = {false, false, true, true, true, true, true};
    ASSERT_EQ(run_passes(SCRIPTED, 11), RunEnd::PassesDone);
    for (const std::size_t pass : {6, 7, 8}) EXPECT_TRUE(seen.states[pass] == seen.states[0]) << "pass " << pass;
    EXPECT_TRUE(seen.states[11] == seen.states[3]);
    ASSERT_EQ(rewind_passes(), 3u);
    for (const std::size_t state : {10, 9, 0, 0}) {
        ASSERT_TRUE(rewind_step_back());
        EXPECT_TRUE(saved_state() == seen.states[state]) << "state " << state;
    }
}

}  // namespace
}  // namespace rewind_test
