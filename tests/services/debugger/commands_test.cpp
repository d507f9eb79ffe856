// The console's commands one line at a time, the machine stopped: what each
// prints, and that a refused one changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "services/debugger/command_help.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/engine.hpp"
#include "support/case_names.hpp"

namespace debugger_commands_test {
namespace {

using namespace torvex;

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
        CommandCase{"UnclosedRegisterValueSetsNothing", {}, "r PC=(1234",
                    "error: ')' expected, column 6 of \"(1234\"\n", 0},
        CommandCase{"UnclosedFrameCountRunsNoPass", {}, "frame (#100",
                    "error: ')' expected, column 6 of \"(#100\"\n", 0},
        CommandCase{"UnclosedGoAddressDoesNotRun", {}, "g (8126", "error: ')' expected, column 6 of \"(8126\"\n", 0},
        CommandCase{"CommaInsideAnUnclosedParenthesisDoesNotSplit", {}, "r A=(1,B=2",
                    "error: ')' expected, column 3 of \"(1,B=2\"\n", 0},
        CommandCase{"SecondBreakpointAtAnAddressIsNotSet", {"bp 8126"}, "bp 8126, A == 1",
                    "error: breakpoint 1 is at $8126 already\n", 1},
        CommandCase{"BreakpointAtAnotherAddressIsSet", {"bp 8126"}, "bp 8127", "breakpoint 2 at $8127\n", 2},
        CommandCase{"TraceOffWithoutATraceSaysSo", {}, "trace off", "no trace is running\n", 0},
        CommandCase{"WatchpointUpToTheTopOfMemoryIsSet", {}, "wp FFFC,4,w", "watchpoint 1 at $FFFC-$FFFF, w\n", 0},
        CommandCase{"WatchpointPastTheTopOfMemoryIsRefused", {"wp FFFE,4,w"}, "wplist", "no watchpoints\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A symbols file as a user brings it: NAME is the file's path in PRINTED.
struct SymbolsFileCase {
    const char* name;
    std::string text;
    std::size_t sparse_size;  // past the text, a hole of zero bytes up to this size
    std::string printed;
    uint16_t main;  // MAIN's value afterwards: the file's, or the one read before
};

class DebuggerSymbolsCommand : public ::testing::TestWithParam<SymbolsFileCase> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvex-symbols-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        debugger::known_symbols() = debugger::SymbolTable{};
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

TEST_P(DebuggerSymbolsCommand, ReadsTheFileOrTellsWhyNot) {
    const std::filesystem::path before = folder / "before.sym";
    std::ofstream(before) << "MAIN $1234\n";
    ASSERT_EQ(run("symbols " + before.string()).printed, "1 symbols read from " + before.string() + "\n");
    const std::filesystem::path path = folder / "program.sym";
    std::ofstream(path) << GetParam().text;
    if (GetParam().sparse_size > 0) std::filesystem::resize_file(path, GetParam().sparse_size);
    std::string printed = GetParam().printed;
    for (std::size_t at; (at = printed.find("PATH")) != std::string::npos;) printed.replace(at, 4, path.string());
    const Answer answer = run("symbols " + path.string());
    EXPECT_EQ(answer.outcome, CommandOutcome::Stay);
    EXPECT_EQ(answer.printed, printed);
    EXPECT_EQ(debugger::symbol_value(debugger::known_symbols(), "MAIN"), GetParam().main);
}

constexpr std::size_t LARGEST = 16 * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Files, DebuggerSymbolsCommand,
    ::testing::Values(
        SymbolsFileCase{"NameGivenAgainIsWarnedOfWithTheFileAndLine", "MAIN $8000\nloop $8010\nMAIN $9000\n", 0,
                        "warning: PATH: line 3: MAIN is named again; the first, $8000, is kept\n"
                        "2 symbols read from PATH\n",
                        0x8000},
        // Read whole and refused for what it holds.
        SymbolsFileCase{"FileOfSixteenMegabytesIsRead", "", LARGEST, "error: PATH: line 1: not NAME $HHHH\n", 0x1234},
        // Refused for its size, read no further than a byte past it.
        SymbolsFileCase{"FileOverSixteenMegabytesIsRefused", "MAIN $8000\n", LARGEST + 1,
                        "error: PATH: larger than 16 MB (16777216 bytes), the most a symbols file may be\n", 0x1234}),
    [](const auto& info) { return std::string(info.param.name); });

// Every command, those added later too, has its forms and an example for
// help CMD.
TEST(DebuggerHelp, TellsOfEveryCommandsFormsWithAnExample) {
    for (const std::string_view name : debugger::command_names()) {
        const char* details = debugger::command_details(name);
        ASSERT_NE(details, nullptr) << name;
        EXPECT_NE(std::string(details).find("  example: "), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace debugger_commands_test
