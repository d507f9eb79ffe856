// A run of passes ends when the poll quits, when the processor stops, or
// when the passes asked for are done, and says which; a poll that awaits a
// key's release is looked at again, step by step, with no pass between.
#include "services/session/run.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "machine/frame_loop.hpp"
#include "machine/machine_fixture.hpp"

namespace run_test {
namespace {

using namespace torvex;

int polls = 0;  // the polls started
int looks = 0;  // their looks
int quit_at_poll = 0;  // 0: never
int stop_in_pass = 0;  // 0: never
int wait_at_poll = 0;  // 0: never
int wait_looks = 0;    // the looks of that poll that await a release
int waited = 0;

void show_nothing() {}

// Puts an illegal byte where the next pass starts when its turn comes.
PollStep poll() {
    ++looks;
    if (waited > 0 && waited < wait_looks) {
        ++waited;
        return PollStep::AwaitingRelease;
    }
    if (waited == 0) ++polls;
    if (polls == wait_at_poll && waited == 0 && wait_looks > 0) {
        waited = 1;
        return PollStep::AwaitingRelease;
    }
    waited = 0;
    if (polls + 1 == stop_in_pass) {
        mem[0x0300] = 0x01;
        cpu.pc.v = 0x0300;
    }
    return polls != quit_at_poll ? PollStep::Done : PollStep::Quit;
}

const PassHooks HOOKS{show_nothing, show_nothing, poll};

struct RunCase {
    const char* name;
    long passes;
    int quit_at_poll, stop_in_pass;
    RunEnd end;
    int polls;
    int wait_at_poll = 0, wait_looks = 0;  // that poll's looks that await, before its last
    int looks = -1;                        // as many as the polls when not given
};

class RunPasses : public MachineTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunPasses, EndsAsTheRunDid) {
    const RunCase& c = GetParam();
    polls = looks = waited = 0;
    quit_at_poll = c.quit_at_poll;
    stop_in_pass = c.stop_in_pass;
    wait_at_poll = c.wait_at_poll;
    wait_looks = c.wait_looks;
    if (stop_in_pass == 1) {
        mem[0x0300] = 0x01;
        cpu.pc.v = 0x0300;
    }
    EXPECT_EQ(run_passes(HOOKS, c.passes), c.end);
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(looks, c.looks < 0 ? c.polls : c.looks);
    // Each poll follows one pass.
    if (c.end != RunEnd::FatalStop) EXPECT_EQ(frame_number - 1, c.polls);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunPasses,
    ::testing::Values(RunCase{"PassesDone", 5, 0, 0, RunEnd::PassesDone, 5},
                      RunCase{"NoPassesAskedFor", 0, 0, 0, RunEnd::PassesDone, 0},
                      RunCase{"QuitBeforeThePassesAreDone", 5, 3, 0, RunEnd::Quit, 3},
                      RunCase{"QuitAtTheLastPass", 5, 5, 0, RunEnd::Quit, 5},
                      RunCase{"QuitWithoutALimit", -1, 4, 0, RunEnd::Quit, 4},
                      RunCase{"FatalStopInTheFirstPass", 5, 0, 1, RunEnd::FatalStop, 0},
                      RunCase{"FatalStopWithoutALimit", -1, 0, 3, RunEnd::FatalStop, 2},
                      RunCase{"AWaitRunsNoPass", 5, 0, 0, RunEnd::PassesDone, 5, 2, 3, 8},
                      RunCase{"AWaitAtTheLastPassIsLookedAtToItsEnd", 3, 0, 0, RunEnd::PassesDone, 3, 3, 4, 7},
                      RunCase{"QuitAtTheEndOfAWait", -1, 2, 0, RunEnd::Quit, 2, 2, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A front end that cannot block takes the run a step at a time: a pass and
// its poll's first look, then each further look of a wait alone.
class RunSteps : public MachineTest {};

TEST_F(RunSteps, AreAPassWithItsPollsFirstLookOrTheNextLookOfAWait) {
    polls = looks = waited = 0;
    quit_at_poll = stop_in_pass = 0;
    wait_at_poll = 1;
    wait_looks = 3;
    std::vector<bool> passed;
    for (int step = 0; step < 6; ++step) {
        const RunStep taken = run_step(HOOKS);
        EXPECT_FALSE(taken.end.has_value());
        passed.push_back(taken.passed);
    }
    EXPECT_EQ(passed, (std::vector<bool>{true, false, false, false, true, true}));
    EXPECT_EQ(frame_number - 1, 3);
}

}  // namespace
}  // namespace run_test
