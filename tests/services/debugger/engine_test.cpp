// The debugger's engine over small programs: where each run command stops,
// given through the console's commands as a script would give them.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/engine.hpp"
#include "support/case_names.hpp"

namespace debugger_engine_test {
namespace {

using namespace torvex;

using debugger::Access;
using debugger::AccessKind;
using debugger::AccessSource;
using debugger::StopKind;
using test_support::PrintTo;

struct Seen {
    StopKind kind;
    uint16_t pc;
    constexpr bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& seen) {
    return os << "kind " << static_cast<int>(seen.kind) << " at " << std::hex << seen.pc;
}

std::vector<std::string> pending;
std::vector<Seen> seen;
std::vector<debugger::Stop> stops;
std::FILE* sink = nullptr;
// The window's debugger key, pressed at the next poll.
bool key_pressed = false;

// Records the stop, then gives the next line of the script; a quit once
// the script is done.
void scripted_stop(const debugger::Stop& stop) {
    seen.push_back(Seen{stop.kind, cpu.pc.v});
    stops.push_back(stop);
    while (!pending.empty()) {
        const std::string line = pending.front();
        pending.erase(pending.begin());
        // Ctrl-C, as if pressed while the machine runs.
        if (line == "<SIGINT>") {
            std::raise(SIGINT);
            continue;
        }
        if (line == "<KEY>") {
            key_pressed = true;
            continue;
        }
        if (debugger::run_command(line, sink) == debugger::CommandOutcome::Resume) return;
    }
    debugger::request_quit();
}

void draw_nothing() {}
void show_nothing(const char*) {}
bool go_on() {
    if (key_pressed) debugger::stop_at_next_instruction();
    key_pressed = false;
    return true;
}

// LDS #$1000; BSR SUB; LBSR SUB; LOOP JMP LOOP; SUB PSHS A; INCA; PULS A; RTS
const std::vector<uint8_t> CALLS = {0x10, 0xCE, 0x10, 0x00, 0x8D, 0x06, 0x17, 0x00, 0x03,
                                    0x7E, 0x80, 0x09, 0x34, 0x02, 0x4C, 0x35, 0x02, 0x39};
// LDS #$1000; BSR OUTER; LOOP BRA LOOP; OUTER BSR INNER; PSHS A; PULS A,PC;
// INNER RTS: the inner return leaves the stack where it was at OUTER.
const std::vector<uint8_t> NESTED_CALLS = {0x10, 0xCE, 0x10, 0x00, 0x8D, 0x02, 0x20, 0xFE,
                                           0x8D, 0x04, 0x34, 0x02, 0x35, 0x82, 0x39};
// LDS #$1000; LDX #NEXT; PSHS X; LDA #$50; PSHS A; RTI; NEXT BRA NEXT: an RTI
// of a frame with E clear, which pulls CC and PC alone; an entire frame
// would hold DP, X, Y and U from $1000 on.
const std::vector<uint8_t> SHORT_RTI = {0x10, 0xCE, 0x10, 0x00, 0x8E, 0x80, 0x0E, 0x34,
                                        0x10, 0x86, 0x50, 0x34, 0x02, 0x3B, 0x20, 0xFE};
// LDA #$10, then a byte with no routine: the $10 could be read as a prefix.
const std::vector<uint8_t> OPERAND_BEFORE_ILLEGAL = {0x86, 0x10, 0x01};
// NOP, then a page-2 byte with no routine.
const std::vector<uint8_t> PREFIXED_ILLEGAL = {0x12, 0x10, 0x01};

struct EngineCase {
    const char* name;
    const std::vector<uint8_t>* program;
    std::vector<std::string> script;
    std::vector<Seen> stops;  // after the one at the start
};

class DebuggerEngine : public ::testing::TestWithParam<EngineCase> {
protected:
    void SetUp() override {
        cpu_init();
        std::copy(GetParam().program->begin(), GetParam().program->end(), &mem[0x8000]);
        mem[0xFFFE] = 0x80;
        mem[0xFFFF] = 0x00;
        cpu_reset();
        frame_loop_reset();
        sink = std::fopen("/dev/null", "w");
        pending = GetParam().script;
        seen.clear();
        key_pressed = false;
    }
    void TearDown() override {
        debugger::finish_engine();
        std::fclose(sink);
    }
};

TEST_P(DebuggerEngine, StopsWhereTheCommandsSay) {
    FrameLoopIo io{draw_nothing, show_nothing, go_on};
    debugger::start_engine(scripted_stop, debugger::known_symbols());
    debugger::stop_at_start();
    for (int pass = 0; pass < 4 && !debugger::quit_requested(); ++pass) frame_pass(io);
    ASSERT_TRUE(debugger::quit_requested()) << "the script did not run out";
    std::vector<Seen> expected = {Seen{StopKind::Start, 0x8000}};
    expected.insert(expected.end(), GetParam().stops.begin(), GetParam().stops.end());
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DebuggerEngine,
    ::testing::Values(
        EngineCase{
            "StepCountsInstructions", &CALLS, {"s 2", "s"}, {{StopKind::Step, 0x800C}, {StopKind::Step, 0x800E}}},
        EngineCase{"OverRunsABsrAndAnLbsrWhole",
                   &CALLS,
                   {"s", "o", "o"},
                   {{StopKind::Step, 0x8004}, {StopKind::Over, 0x8006}, {StopKind::Over, 0x8009}}},
        EngineCase{"OverWithACountRunsThatManyUnits", &CALLS, {"o 3"}, {{StopKind::Over, 0x8009}}},
        EngineCase{"OutWaitsForTheReturnNotForAPull",
                   &CALLS,
                   {"s 4", "out"},
                   {{StopKind::Step, 0x800F}, {StopKind::Out, 0x8006}}},
        EngineCase{"OutRunsPastTheReturnOfARoutineItCalls",
                   &NESTED_CALLS,
                   {"s 2", "out"},
                   {{StopKind::Step, 0x8008}, {StopKind::Out, 0x8006}}},
        EngineCase{"OutStopsAfterAPullOfPc",
                   &NESTED_CALLS,
                   {"s 4", "out"},
                   {{StopKind::Step, 0x800A}, {StopKind::Out, 0x8006}}},
        EngineCase{"ShortReturnFromInterruptReadsItsPc",
                   &SHORT_RTI,
                   {"wp 0FFE,2,r", "g"},
                   {{StopKind::Watchpoint, 0x800E}}},
        EngineCase{"ShortReturnFromInterruptReadsNothingPastItsFrame",
                   &SHORT_RTI,
                   {"wp 1000,9,r", "f"},
                   {{StopKind::Frame, 0x800E}}},
        EngineCase{"BreakpointStopsEachTimeAndRunsOnPastItself",
                   &CALLS,
                   {"bp 800E", "g", "g"},
                   {{StopKind::Breakpoint, 0x800E}, {StopKind::Breakpoint, 0x800E}}},
        EngineCase{"BreakpointAtTheStartIsNotMetBeforeItRuns", &CALLS, {"bp 8000", "s"}, {{StopKind::Step, 0x8004}}},
        EngineCase{"ConditionReadsTheStack",
                   &CALLS,
                   {"bp 800E, w@(S+1) == 8009", "g", "out"},
                   {{StopKind::Breakpoint, 0x800E}, {StopKind::Out, 0x8009}}},
        EngineCase{"ClearedBreakpointNoLongerStops",
                   &CALLS,
                   {"bp 800E", "bp 8011", "bpclear 1", "g"},
                   {{StopKind::Breakpoint, 0x8011}}},
        EngineCase{
            "GoStopsOnceAtItsAddress", &CALLS, {"g 8011", "s"}, {{StopKind::Go, 0x8011}, {StopKind::Step, 0x8006}}},
        EngineCase{"RegisterPcMovesTheRun", &CALLS, {"r PC=800C", "s"}, {{StopKind::Step, 0x800E}}},
        EngineCase{"FrameStopsBetweenPasses", &CALLS, {"f"}, {{StopKind::Frame, 0x8009}}},
        EngineCase{"InterruptStopsAtTheEndOfThePass", &CALLS, {"<SIGINT>", "g"}, {{StopKind::Interrupted, 0x8009}}},
        EngineCase{"KeyStopsAtTheNextInstructionAfterThePoll",
                   &CALLS,
                   {"<KEY>", "g", "s"},
                   {{StopKind::Key, 0x8009}, {StopKind::Step, 0x8009}}},
        EngineCase{
            "FatalStopIsExactWithTheEngineIn", &OPERAND_BEFORE_ILLEGAL, {"bp 9000", "g"}, {{StopKind::Fatal, 0x8002}}},
        EngineCase{"FatalStopAfterAPrefixIsFoundRunningFree", &PREFIXED_ILLEGAL, {"g"}, {{StopKind::Fatal, 0x8001}}},
        EngineCase{"FatalStopRunsOnFromWherePcIsSet",
                   &PREFIXED_ILLEGAL,
                   {"g", "r PC=8000", "bp 8001", "g"},
                   {{StopKind::Fatal, 0x8001}, {StopKind::Breakpoint, 0x8001}}}),
    [](const auto& info) { return std::string(info.param.name); });

// LDS #$1000; ANDCC #$EF; LDA #5; STA <$20; LDX #$0300; LDA [,X]; PSHS A,B;
// PULS A,B; LDD $0050; INC $0060; LDA #1; STA $7000; LOOP BRA LOOP; IRQ RTI
const std::vector<uint8_t> ACCESSES = {0x10, 0xCE, 0x10, 0x00, 0x1C, 0xEF, 0x86, 0x05, 0x97, 0x20, 0x8E,
                                       0x03, 0x00, 0xA6, 0x94, 0x34, 0x06, 0x35, 0x06, 0xFC, 0x00, 0x50,
                                       0x7C, 0x00, 0x60, 0x86, 0x01, 0xB7, 0x70, 0x00, 0x20, 0xFE, 0x3B};
// The bank the store to the bank register switches in.
std::array<uint8_t, BANK_SIZE> bank_one;

struct WatchCase {
    const char* name;
    std::vector<std::string> script;
    // The stop after the one at the start: where it is, and for a
    // watchpoint what it reports.
    Seen stop;
    std::optional<uint16_t> instruction;
    Access access;
    uint8_t before;
    std::optional<uint8_t> after;
};

// The machine of ACCESSES reset, with SCRIPT for the console.
void start_accesses(const std::vector<std::string>& script) {
    cpu_init();
    bank_reset();
    bank_one.fill(0xAB);
    bank_table[1] = bank_one.data();
    std::copy(ACCESSES.begin(), ACCESSES.end(), &mem[0x8000]);
    for (const auto& [address, byte] : std::vector<std::pair<uint16_t, uint8_t>>{
             {0xFFFE, 0x80}, {0xFFF8, 0x80}, {0xFFF9, 0x20}, {0x0300, 0x04}, {0x0400, 0x77}, {0x0050, 0x12},
             {0x0051, 0x34}, {0x0060, 0x41}})
        mem[address] = byte;
    cpu_reset();
    // A reset leaves B as it was; the push of B shows it.
    cpu.b.v = 0;
    frame_loop_reset();
    sink = std::fopen("/dev/null", "w");
    pending = script;
    seen.clear();
    stops.clear();
}

// Runs the script from the stop at the start; false when it did not run out.
bool run_script() {
    FrameLoopIo io{draw_nothing, show_nothing, go_on};
    debugger::start_engine(scripted_stop, debugger::known_symbols());
    debugger::stop_at_start();
    for (int pass = 0; pass < 4 && !debugger::quit_requested(); ++pass) frame_pass(io);
    return debugger::quit_requested();
}

class DebuggerWatchpoints : public ::testing::Test {
protected:
    void TearDown() override {
        debugger::finish_engine();
        bank_reset();
        std::fclose(sink);
    }
};

class DebuggerWatch : public DebuggerWatchpoints, public ::testing::WithParamInterface<WatchCase> {
protected:
    void SetUp() override { start_accesses(GetParam().script); }
};

TEST_P(DebuggerWatch, StopsAfterTheAccessWithItsReport) {
    ASSERT_TRUE(run_script()) << "the script did not run out";
    ASSERT_EQ(seen.size(), 2u);
    const WatchCase& expected = GetParam();
    EXPECT_EQ(seen[1], expected.stop);
    if (expected.stop.kind != StopKind::Watchpoint) return;
    const debugger::WatchReport& report = stops[1].watch;
    EXPECT_EQ(report.instruction, expected.instruction);
    EXPECT_EQ(report.access.start, expected.access.start);
    EXPECT_EQ(report.access.length, expected.access.length);
    EXPECT_EQ(report.access.kind, expected.access.kind);
    EXPECT_EQ(report.access.source, expected.access.source);
    EXPECT_EQ(report.before[0], expected.before);
    if (expected.after) {
        EXPECT_EQ(report.after[0], *expected.after);
    }
}

constexpr Seen WATCHED(uint16_t pc) { return Seen{StopKind::Watchpoint, pc}; }
constexpr Access WROTE(uint32_t start, uint32_t length = 1, AccessSource source = AccessSource::Instruction) {
    return Access{start, length, AccessKind::Write, source};
}
constexpr Access READ(uint32_t start, uint32_t length = 1) { return Access{start, length, AccessKind::Read, AccessSource::Instruction}; }
constexpr Seen END_OF_PASS{StopKind::Frame, 0x801E};

INSTANTIATE_TEST_SUITE_P(
    Accesses, DebuggerWatch,
    ::testing::Values(
        WatchCase{"DirectStore", {"wp 20,w", "g"}, WATCHED(0x800A), 0x8008, WROTE(0x20), 0x00, 0x05},
        WatchCase{"IndirectPointer", {"wp 0301,r", "g"}, WATCHED(0x800F), 0x800D, READ(0x301), 0x00, 0x00},
        WatchCase{"IndirectOperand", {"wp 0400,r", "g"}, WATCHED(0x800F), 0x800D, READ(0x400), 0x77, 0x77},
        // A is $77 by then, B zero.
        WatchCase{"PushOfB", {"wp 0FFF,w", "g"}, WATCHED(0x8011), 0x800F, WROTE(0xFFF), 0x00, 0x00},
        WatchCase{"PullCutToTheRange", {"wp 0FFE,2,r", "g"}, WATCHED(0x8013), 0x8011, READ(0xFFE), 0x77, 0x77},
        WatchCase{"SecondByteOfAWord", {"wp 0051,r", "g"}, WATCHED(0x8016), 0x8013, READ(0x51), 0x34, 0x34},
        WatchCase{"ReadModifyWriteShowsTheWrite", {"wp 60,rw", "g"}, WATCHED(0x8019), 0x8016, WROTE(0x60), 0x41, 0x42},
        WatchCase{"ReadModifyWriteReads", {"wp 60,r", "g"}, WATCHED(0x8019), 0x8016, READ(0x60), 0x41, 0x41},
        WatchCase{"BankRegisterHoldsTheStoredBank", {"wp 7000,w", "g"}, WATCHED(0x801E), 0x801B, WROTE(0x7000),
                  0x00, 0x01},
        WatchCase{"BankCopy", {"wp 6000,w", "g"}, WATCHED(0x801E), 0x801B,
                  WROTE(0x6000, 1, AccessSource::BankCopy), 0x00, 0xAB},
        WatchCase{"RangeStopsAtTheByteItHolds", {"wp 10,#32,w", "g"}, WATCHED(0x800A), 0x8008, WROTE(0x20),
                  0x00, 0x05},
        WatchCase{"InterruptEntry", {"wp 0FF4,w", "g"}, WATCHED(0x8020), std::nullopt,
                  WROTE(0xFF4, 1, AccessSource::InterruptEntry), 0x00, std::nullopt},
        WatchCase{"ReturnFromInterrupt", {"wp 0FF4,r", "g"}, WATCHED(0x801E), 0x8020, READ(0xFF4), 0xC0, 0xC0},
        WatchCase{"ConditionSeesTheMachineAfterTheAccess", {"wp 20,w, b@20 == 5", "g"}, WATCHED(0x800A), 0x8008,
                  WROTE(0x20), 0x00, 0x05},
        WatchCase{"FalseConditionDoesNotStop", {"wp 20,w, A == 6", "f"}, END_OF_PASS, {}, {}, 0, {}},
        WatchCase{"ReadWatchIgnoresAWrite", {"wp 20,r", "f"}, END_OF_PASS, {}, {}, 0, {}},
        WatchCase{"ClearedWatchpointDoesNotStop", {"wp 20,w", "wpclear 1", "f"}, END_OF_PASS, {}, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two thousand watchpoints over the byte that the store at $8008 writes,
// each over a range of its own, for writes, for both and for reads in turn:
// the first in order stops; cleared one by one, the byte stays watched for
// writes while one watches it so, and the watches for reads left over let
// the write by.
TEST_F(DebuggerWatchpoints, ManyOverlappingOnesStopInTheirOrderAndAsTheyAreCleared) {
    constexpr int COUNT = 2000;
    constexpr const char* KINDS[] = {"w", "rw", "r"};
    const auto kind_of = [&](int number) { return KINDS[(number - 1) % 3]; };
    std::vector<std::string> script;
    for (int number = 1; number <= COUNT; ++number) {
        char line[48];
        std::snprintf(line, sizeof line, "wp $%X,#%d,%s", 0x20 - number % 16, number % 16 + 1 + number % 7,
                      kind_of(number));
        script.push_back(line);
    }
    for (const char* line : {"g", "wpclear 1", "r PC=8008", "g"}) script.push_back(line);
    for (int number = 2; number <= COUNT; ++number) {
        if (std::string(kind_of(number)) != "r") script.push_back("wpclear #" + std::to_string(number));
    }
    for (const char* line : {"r PC=8008", "f"}) script.push_back(line);
    start_accesses(script);
    ASSERT_TRUE(run_script()) << "the script did not run out";
    EXPECT_EQ(seen, (std::vector<Seen>{{StopKind::Start, 0x8000}, WATCHED(0x800A), WATCHED(0x800A), END_OF_PASS}));
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[1].number, 1);
    EXPECT_EQ(stops[2].number, 2);
    ASSERT_EQ(debugger::watchpoints().size(), static_cast<std::size_t>(COUNT / 3));
    EXPECT_EQ(debugger::watchpoints().front().number, 3);
    EXPECT_EQ(debugger::watchpoints().back().number, COUNT - COUNT % 3);
}

TEST(DebuggerHistory, HoldsTheLastInstructionsRunOldestFirst) {
    cpu_init();
    std::copy(CALLS.begin(), CALLS.end(), &mem[0x8000]);
    mem[0xFFFE] = 0x80;
    cpu_reset();
    sink = std::fopen("/dev/null", "w");
    pending = {"s 4"};
    seen.clear();
    FrameLoopIo io{draw_nothing, show_nothing, go_on};
    debugger::start_engine(scripted_stop, debugger::known_symbols());
    debugger::stop_at_start();
    frame_pass(io);
    EXPECT_EQ(debugger::recent_instructions(3), (std::vector<uint16_t>{0x8004, 0x800C, 0x800E}));
    debugger::finish_engine();
    std::fclose(sink);
}

}  // namespace
}  // namespace debugger_engine_test
