// The observers' seam: two observers see each edge in the order they were
// attached, phase by phase; a look may end the run or move it; one watching
// alone runs its own routine, which sees what the general one would; the
// observed chain still runs by jumps and does what the real one does; and the
// page-0 table is the interpreter's own again, exactly, once nobody watches.
#include <string>
#include <vector>

#include "cpu/cpu_fixture.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/observers.hpp"
#include "support/small_stack.hpp"

namespace observers_test {
namespace {

using namespace torvex;

// Every callback, the poll and the stop routine append to this one list. The tests compare it
// whole, so a missing, extra or misplaced call fails.
std::vector<std::string> calls;
// What the first observer's look does at the address of the look.
uint16_t leave_at = 0;
// Zero switches these addresses off in practice, because the noted runs start at 0x1000 or 0x1002
// and do not reach address 0.
uint16_t move_from = 0;
uint16_t move_to = 0;
// Where the first one's look has the second watch too.
uint16_t join_at = 0;
// Read by the first observer's fatal_taken; the second one declines whatever this says.
bool first_takes_the_fatal_stop = false;

// Four hex digits are enough for any 16-bit address, and with the terminating zero they fit the
// buffer.
std::string hex(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", address);
    return text;
}

// Observer N notes each call as "N what"; the first one's look does what
// the variables above ask.
void noted_call(int n, const std::string& what) { calls.push_back(std::to_string(n) + " " + what); }

// Declared ahead because look() calls it, while its body needs SECOND, which is itself built from
// look<2>.
void second_watches();

// The note is made before anything else, so a look that leaves or moves the machine is still
// listed, under the address it was called at. Leaving returns at once; a move changes the program
// counter that the join test below it then compares.
template <int N>
Look look() {
    noted_call(N, "look " + hex(cpu.pc.v));
    if (N == 1 && cpu.pc.v == leave_at) return Look::Leave;
    if (N == 1 && cpu.pc.v == move_from) cpu.pc.v = move_to;
    if (N == 1 && cpu.pc.v == join_at) second_watches();
    return Look::Run;
}
// The address noted is the one handed in, not cpu.pc.v, so the lists show which address the caller
// reports after a look has moved the machine.
template <int N>
void started(uint16_t address) {
    noted_call(N, "started " + hex(address));
}
template <int N>
void fatal_seen() {
    noted_call(N, "fatal seen");
}
// Only the first observer can answer true. When both answer false, the stop is left to
// cpu_stop_routine.
template <int N>
bool fatal_taken(uint8_t) {
    noted_call(N, "fatal taken");
    return N == 1 && first_takes_the_fatal_stop;
}
template <int N>
void run_ended() {
    noted_call(N, "run ended");
}
// Both observers answer true here, so the poll is expected to go ahead after them.
template <int N>
bool between_runs() {
    noted_call(N, "between runs");
    return true;
}
template <int N>
void run_starting() {
    noted_call(N, "run starting");
}
// The last entry is built from the same look and started functions as the first two, so the
// routine for watching alone writes the same notes as the general one and the lists can be
// compared.
template <int N>
constexpr CpuObserver OBSERVER{look<N>,      started<N>,      fatal_seen<N>,   fatal_taken<N>,
                               run_ended<N>, between_runs<N>, run_starting<N>, observed_alone<look<N>, started<N>>};
constexpr const CpuObserver& FIRST = OBSERVER<1>;
constexpr const CpuObserver& SECOND = OBSERVER<2>;

// Called from within the first one's look, this changes who watches in the middle of a run.
void second_watches() { watch_instructions(SECOND, true); }

bool poll() {
    calls.push_back("poll");
    return true;
}
// Replaces the interpreter's stop routine during these tests, so that a fatal stop only leaves a
// note.
void note_stop(uint8_t, const CpuState&) { calls.push_back("stop routine"); }

// Both observers are attached for each test but neither watches instructions yet; a test turns
// that on for the ones it needs.
class Observers : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        // Copied before either observer is attached, so it holds the table to which the
        // interpreter must return.
        real_table = op_table;
        saved_stop = cpu_stop_routine;
        cpu_stop_routine = note_stop;
        calls.clear();
        // These are globals and would otherwise carry one test's settings into the next.
        leave_at = move_from = move_to = join_at = 0;
        first_takes_the_fatal_stop = false;
        // The order of these two calls is the order in which the expected lists name the
        // observers.
        attach_observer(FIRST);
        attach_observer(SECOND);
    }

    // Some tests have already detached one or both observers, so these calls also run on observers
    // that are no longer attached.
    void TearDown() override {
        detach_observer(FIRST);
        detach_observer(SECOND);
        cpu_stop_routine = saved_stop;
    }

    void watch_both() {
        watch_instructions(FIRST, true);
        watch_instructions(SECOND, true);
    }

    OpTable real_table;
    CpuStopRoutine saved_stop = nullptr;
};

// NOP / INCA / INCA / a byte without a routine.
const Bytes CODE{0x12, 0x4C, 0x4C, 0x01};

TEST_F(Observers, EachInstructionIsLookedAtByBothThenNotedByBoth) {
    watch_both();
    run(0x1000, CODE, 2);
    // For one instruction both looks come before either start; the observers do not take turns at
    // look and start.
    EXPECT_EQ(calls, (std::vector<std::string>{"1 look 1000", "2 look 1000", "1 started 1000", "2 started 1000",
                                               "1 look 1001", "2 look 1001", "1 started 1001", "2 started 1001"}));
    EXPECT_EQ(cpu.pc.v, 0x1002);
    EXPECT_EQ(cpu.a.v, 1);
}

TEST_F(Observers, OnlyTheWatchingOnesSeeTheInstructions) {
    watch_instructions(SECOND, true);
    run(0x1000, CODE, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"2 look 1000", "2 started 1000"}));
}

// Leaving cuts the phase short: the second observer is not asked about 0x1001, nobody gets a start
// for it, and the program counter stays there.
TEST_F(Observers, ALookThatLeavesEndsTheRunBeforeTheInstruction) {
    watch_both();
    leave_at = 0x1001;
    run(0x1000, CODE, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 look 1000", "2 look 1000", "1 started 1000", "2 started 1000",
                                               "1 look 1001"}));
    EXPECT_EQ(cpu.pc.v, 0x1001);
    EXPECT_EQ(cpu.a.v, 0) << "the INCA did not run";
}

// The first look sees 0x1000 and moves to 0x1002, so the second already looks at 0x1002. The first
// is not asked again at the new address, and the budget of one is spent on the INCA there.
TEST_F(Observers, ALookThatMovesTheMachineHasTheInstructionThereNotedOnceAndRun) {
    watch_both();
    move_from = 0x1000;
    move_to = 0x1002;
    run(0x1000, CODE, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 look 1000", "2 look 1002", "1 started 1002", "2 started 1002"}));
    EXPECT_EQ(cpu.pc.v, 0x1003);
    EXPECT_EQ(cpu.a.v, 1);
}

// 0x4C is INCA's entry, standing for the table. One watcher puts its own routine there, two need
// one that belongs to neither, and when the first stops watching the second's own routine takes
// the place.
TEST_F(Observers, OneWatchingAloneHasItsOwnRoutineInTheTable) {
    watch_instructions(FIRST, true);
    EXPECT_EQ(op_table[0x4C], FIRST.alone);
    watch_instructions(SECOND, true);
    EXPECT_NE(op_table[0x4C], FIRST.alone);
    EXPECT_NE(op_table[0x4C], SECOND.alone);
    watch_instructions(FIRST, false);
    EXPECT_EQ(op_table[0x4C], SECOND.alone);
}

struct AloneCase {
    const char* name;
    // Copied to the globals of the same names; zero leaves that action out.
    uint16_t leave_at, move_from, move_to, join_at;
    std::vector<std::string> calls;
    uint16_t pc;
    uint8_t a;
};

// Observers already brings the fixture base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class WatchingAlone : public Observers, public ::testing::WithParamInterface<AloneCase> {};

// The first observer alone, over two instructions of CODE.
TEST_P(WatchingAlone, ItsLookAndItsStartSeeWhatTheGeneralRoutineShows) {
    leave_at = GetParam().leave_at;
    move_from = GetParam().move_from;
    move_to = GetParam().move_to;
    join_at = GetParam().join_at;
    watch_instructions(FIRST, true);
    run(0x1000, CODE, 2);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(cpu.pc.v, GetParam().pc);
    EXPECT_EQ(cpu.a.v, GetParam().a);
}

// In Moving, the NOP is skipped and both INCAs run, hence A = 2 and 0x1003. In the last row the
// second observer joins during the look at 0x1000: it has missed that look but gets the start of
// the same instruction, and from 0x1001 on it has both.
INSTANTIATE_TEST_SUITE_P(
    Looks, WatchingAlone,
    ::testing::Values(
        AloneCase{"Running", 0, 0, 0, 0, {"1 look 1000", "1 started 1000", "1 look 1001", "1 started 1001"}, 0x1002, 1},
        AloneCase{"Leaving", 0x1001, 0, 0, 0, {"1 look 1000", "1 started 1000", "1 look 1001"}, 0x1001, 0},
        AloneCase{"Moving",
                  0,
                  0x1000,
                  0x1001,
                  0,
                  {"1 look 1000", "1 started 1001", "1 look 1002", "1 started 1002"},
                  0x1003,
                  2},
        AloneCase{"HavingTheOtherWatchToo",
                  0,
                  0,
                  0,
                  0x1000,
                  {"1 look 1000", "1 started 1000", "2 started 1000", "1 look 1001", "2 look 1001", "1 started 1001",
                   "2 started 1001"},
                  0x1002,
                  1}),
    CaseName{});

struct FatalCase {
    const char* name;
    bool taken;
    std::vector<std::string> calls;
};

class ObservedFatalStop : public Observers, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ObservedFatalStop, IsSeenByAllThenTakenByTheFirstThatTakesIt) {
    first_takes_the_fatal_stop = GetParam().taken;
    // CODE is placed at 0x1002 here, so the byte without a routine is the fourth instruction and a
    // budget of five reaches it. Nobody watches instructions, yet the attached observers are told
    // of the fatal stop.
    run(0x1002, CODE, 5);
    EXPECT_EQ(calls, GetParam().calls);
}

// All observers see the stop before any is asked to take it. Once the first takes it, neither the
// second nor the stop routine is asked.
INSTANTIATE_TEST_SUITE_P(
    Stops, ObservedFatalStop,
    ::testing::Values(FatalCase{"TakenOver", true, {"1 fatal seen", "2 fatal seen", "1 fatal taken"}},
                      FatalCase{"LeftToTheStopRoutine",
                                false,
                                {"1 fatal seen", "2 fatal seen", "1 fatal taken", "2 fatal taken", "stop routine"}}),
    CaseName{});

TEST_F(Observers, ThePollIsBetweenTheEndsAndTheStartsOfBoth) {
    EXPECT_TRUE(poll_observed(poll));
    EXPECT_EQ(calls, (std::vector<std::string>{"1 run ended", "2 run ended", "1 between runs", "2 between runs",
                                               "poll", "1 run starting", "2 run starting"}));
}

TEST_F(Observers, WithNoneAttachedThePollRunsAlone) {
    detach_observer(FIRST);
    detach_observer(SECOND);
    EXPECT_TRUE(poll_observed(poll));
    EXPECT_EQ(calls, (std::vector<std::string>{"poll"}));
}

TEST_F(Observers, TheRealTableIsBackExactlyOnceNoneWatches) {
    EXPECT_TRUE(op_table == real_table) << "attached, none watching";
    watch_both();
    EXPECT_FALSE(op_table == real_table);
    watch_instructions(FIRST, false);
    EXPECT_FALSE(op_table == real_table) << "the second still watches";
    // Detached while still watching: that must end the watching too and put the real table back,
    // without a separate call to stop watching.
    detach_observer(SECOND);
    EXPECT_TRUE(op_table == real_table);
    EXPECT_FALSE(watching_instructions(SECOND));
    run(0x1000, CODE, 2);
    EXPECT_EQ(calls, std::vector<std::string>{});
}

// The long-budget program of the interpreter's own test: every family of
// routines, millions of instructions in one call.
const Bytes SWEEPS{0x8E, 0x20, 0x00, 0x10, 0x8E, 0x30, 0x80, 0xCE, 0x18, 0x00, 0x10, 0xCE, 0x10, 0x00,
                   0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0xE6, 0xB4, 0x34, 0x06, 0x36, 0x10, 0x1E, 0x89,
                   0x1F, 0x89, 0x35, 0x06, 0x37, 0x10, 0x8D, 0x0B, 0x8C, 0x28, 0x00, 0x26, 0xE5, 0x8E,
                   0x20, 0x00, 0x16, 0xFF, 0xDF, 0x3D, 0x39};
// Clear of the bytes the program rewrites at $2000-$27FF and of its two stacks, which grow down
// from $1000 and $1800.
constexpr uint16_t START = 0x3000;
// A lost tail call costs a stack frame an instruction: more than this stack
// holds long before the budget ends.
constexpr std::size_t SMALL_STACK = 512 << 10;
// 512 KB over 200,000 instructions is under three bytes each, less than a single return address,
// so even the smallest frame left behind by each one would overflow.
constexpr uint32_t BUDGET = 200'000;

// Global because the observer's entries are plain functions with no state of their own; sweep()
// sets it back to zero.
long noted = 0;
void count_noted(uint16_t) { ++noted; }
// The same with the general routine and with one of its own.
constexpr CpuObserver COUNTER{nullptr, count_noted, nullptr, nullptr, nullptr, nullptr, nullptr};
// Without a look there is nothing to ask before an instruction, so the null is passed to the
// template as well.
constexpr CpuObserver ALONE_COUNTER{nullptr, count_noted, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    observed_alone<nullptr, count_noted>};

void run_budget() { cpu_execute(BUDGET); }

struct Outcome {
    Registers registers;
    Bytes memory;
};

// Runs the same program from the same start, watched or not, and returns everything it can have
// changed. The program counter is set after set_registers, which writes it too.
Outcome sweep(const CpuObserver* observer) {
    cpu_init();
    set_registers({});
    place(START, SWEEPS);
    place(0x3080, {0x21, 0x00});
    cpu.pc.v = START;
    noted = 0;
    if (observer != nullptr) {
        attach_observer(*observer);
        watch_instructions(*observer, true);
    }
    // A failure here must not end the function, or the observer would stay attached for the next
    // sweep.
    EXPECT_TRUE(test_support::run_on_a_stack_of(SMALL_STACK, run_budget));
    if (observer != nullptr) detach_observer(*observer);
    return {registers(), bytes_at(0, ADDRESS_SPACE)};
}

// The unwatched sweep is the reference, and its registers must differ from all zeros to show that
// it ran. The comparison relies on cpu_init clearing what the sweep before it left in memory,
// since each pass adds to the bytes already there. The count must equal the budget exactly: one
// start for each instruction, none lost or doubled.
TEST(ObservedChain, RunsTheLongBudgetOnASmallStackAsTheRealTableDoes) {
    const Outcome real = sweep(nullptr);
    EXPECT_EQ(noted, 0);
    EXPECT_NE(real.registers, Registers{});
    for (const CpuObserver* observer : {&COUNTER, &ALONE_COUNTER}) {
        const Outcome observed = sweep(observer);
        EXPECT_EQ(noted, BUDGET);
        EXPECT_EQ(observed.registers, real.registers);
        EXPECT_TRUE(observed.memory == real.memory);
    }
}

}  // namespace
}  // namespace observers_test
