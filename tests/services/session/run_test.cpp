// A run of passes ends when the poll quits, when the processor stops, or
// when the passes asked for are done, and says which.
#include "services/session/run.hpp"

#include <gtest/gtest.h>

#include "machine/machine_fixture.hpp"

namespace run_test {
namespace {

using namespace torvex;

int polls = 0;
int quit_at_poll = 0;  // 0: never
int stop_in_pass = 0;  // 0: never

void draw_nothing() {}
void show_nothing(const char*) {}

// Puts an illegal byte where the next pass starts when its turn comes.
bool poll() {
    ++polls;
    if (polls + 1 == stop_in_pass) {
        mem[0x0300] = 0x01;
        cpu.pc.v = 0x0300;
    }
    return polls != quit_at_poll;
}

const FrameLoopIo io{draw_nothing, show_nothing, poll};

struct RunCase {
    const char* name;
    long passes;
    int quit_at_poll, stop_in_pass;
    RunEnd end;
    int polls;
};

class RunPasses : public MachineTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunPasses, EndsAsTheRunDid) {
    const RunCase& c = GetParam();
    polls = 0;
    quit_at_poll = c.quit_at_poll;
    stop_in_pass = c.stop_in_pass;
    if (stop_in_pass == 1) {
        mem[0x0300] = 0x01;
        cpu.pc.v = 0x0300;
    }
    EXPECT_EQ(run_passes(io, c.passes), c.end);
    EXPECT_EQ(polls, c.polls);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunPasses,
    ::testing::Values(RunCase{"PassesDone", 5, 0, 0, RunEnd::PassesDone, 5},
                      RunCase{"NoPassesAskedFor", 0, 0, 0, RunEnd::PassesDone, 0},
                      RunCase{"QuitBeforeThePassesAreDone", 5, 3, 0, RunEnd::Quit, 3},
                      RunCase{"QuitAtTheLastPass", 5, 5, 0, RunEnd::Quit, 5},
                      RunCase{"QuitWithoutALimit", -1, 4, 0, RunEnd::Quit, 4},
                      RunCase{"FatalStopInTheFirstPass", 5, 0, 1, RunEnd::FatalStop, 0},
                      RunCase{"FatalStopWithoutALimit", -1, 0, 3, RunEnd::FatalStop, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace run_test
