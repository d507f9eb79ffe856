// The console's commands one line at a time, the machine stopped: what each
// prints, and that a refused one changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "emulator/debugger/commands.hpp"
#include "emulator/debugger/engine.hpp"
#include "support/case_names.hpp"

namespace debugger_commands_test {
namespace {

using debugger::CommandOutcome;
using test_support::PrintTo;

// What LINE prints, and whether it hands the machine back.
struct Answer {
    CommandOutcome outcome;
    std::string printed;
};

Answer run(const std::string& line) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    const CommandOutcome outcome = debugger::run_command(line, out);
    std::fclose(out);
    Answer answer{outcome, std::string(buffer, size)};
    std::free(buffer);
    return answer;
}

struct CommandCase {
    const char* name;
    std::vector<std::string> before;  // run first
    std::string line;
    std::string printed;
    std::size_t breakpoints;  // set once LINE has run
};

class DebuggerCommand : public ::testing::TestWithParam<CommandCase> {
protected:
    void SetUp() override { cpu_init(); }
    void TearDown() override { debugger::finish_engine(); }
};

TEST_P(DebuggerCommand, PrintsItsAnswerAndWaitsForTheNextLine) {
    for (const std::string& line : GetParam().before) run(line);
    const Answer answer = run(GetParam().line);
    EXPECT_EQ(answer.outcome, CommandOutcome::Stay);
    EXPECT_EQ(answer.printed, GetParam().printed);
    EXPECT_EQ(debugger::breakpoints().size(), GetParam().breakpoints);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DebuggerCommand,
    ::testing::Values(
        // A parenthesis left open is an error at the end of its argument,
        // whatever command it is given to; none of them runs.
        CommandCase{"UnclosedConditionSetsNoBreakpoint", {}, "bp 8126, (b@40 == #3",
                    "error: ')' expected, column 12 of \"(b@40 == #3\"\n", 0},
        CommandCase{"UnclosedRegisterValueSetsNothing", {}, "r PC=(1234", "error: ')' expected, column 6 of \"(1234\"\n",
                    0},
        CommandCase{"UnclosedFrameCountRunsNoPass", {}, "frame (#100", "error: ')' expected, column 6 of \"(#100\"\n",
                    0},
        CommandCase{"UnclosedGoAddressDoesNotRun", {}, "g (8126", "error: ')' expected, column 6 of \"(8126\"\n", 0},
        CommandCase{"CommaInsideAnUnclosedParenthesisDoesNotSplit", {}, "r A=(1,B=2",
                    "error: ')' expected, column 3 of \"(1,B=2\"\n", 0},
        CommandCase{"SecondBreakpointAtAnAddressIsNotSet", {"bp 8126"}, "bp 8126, A == 1",
                    "error: breakpoint 1 is at $8126 already\n", 1},
        CommandCase{"BreakpointAtAnotherAddressIsSet", {"bp 8126"}, "bp 8127", "breakpoint 2 at $8127\n", 2},
        CommandCase{"TraceOffWithoutATraceSaysSo", {}, "trace off", "no trace is running\n", 0},
        CommandCase{"WatchpointAcrossTheTopOfMemoryGoesOnFromZero", {}, "wp FFFE,4,w",
                    "watchpoint 1 at $FFFE-$0001, w\n", 0},
        CommandCase{"WatchpointAcrossTheTopOfMemoryIsListedSo", {"wp FFFE,4,w"}, "wplist", "  1  $FFFE-$0001 w\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace debugger_commands_test
