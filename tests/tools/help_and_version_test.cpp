// Every tool answers -h, --help and --version alike, wherever they stand
// among its arguments; a bad command line still shows the short usage.
#include <gtest/gtest.h>

#include <string>

#include "common/version.hpp"
#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace tool_help_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

struct ToolCase {
    const char* name;       // the executable's name
    std::string command;    // how the test starts it
    std::string described;  // the help's last line: where the tool is described
    std::string arguments;  // a command line the tool would otherwise act on or refuse
    std::string bad;        // a command line that shows the usage alone
    int usage_status;
    int unwritable_status;  // when standard output does not take the answer
};

// What the command writes on the streams that the redirection leaves.
ProgramResult run_redirected(const std::string& command, const char* redirection) {
    std::string line = "(";
    line.append(command).append(" ").append(redirection) += ')';
    return run_program(line);
}
ProgramResult standard_output_of(const std::string& command) { return run_redirected(command, "2>/dev/null"); }
ProgramResult standard_error_of(const std::string& command) { return run_redirected(command, ">/dev/null"); }

class ToolHelp : public ::testing::TestWithParam<ToolCase> {
protected:
    std::string with(const std::string& arguments) const { return GetParam().command + " " + arguments; }
};

TEST_P(ToolHelp, HelpGoesToStandardOutputFromTheUsageToWhereTheToolIsDescribed) {
    const ProgramResult help = standard_output_of(with("--help"));
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with(std::string("usage: ") + GetParam().name + " ")) << help.output;
    EXPECT_TRUE(help.output.ends_with("\n\n" + GetParam().described + "\n")) << help.output;
    EXPECT_NE(help.output.find("\n  -h, --help "), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("\n  --version "), std::string::npos) << help.output;
    EXPECT_EQ(standard_error_of(with("--help")).output, "");
    EXPECT_EQ(standard_output_of(with("-h")).output, help.output);
}

TEST_P(ToolHelp, HelpIsAnsweredWhereverItStandsAmongTheArguments) {
    const std::string help = standard_output_of(with("--help")).output;
    for (const std::string& arguments :
         {GetParam().arguments + " --help", "--help " + GetParam().arguments, GetParam().arguments + " -h"}) {
        const ProgramResult r = run_program(with(arguments));
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.output, help) << arguments;
    }
}

TEST_P(ToolHelp, VersionIsTheNameAndTheVersionOfTheBuild) {
    const std::string version = std::string(GetParam().name) + " " + TORVEX_VERSION + "\n";
    for (const std::string& arguments :
         {std::string("--version"), GetParam().arguments + " --version", "--version " + GetParam().arguments}) {
        const ProgramResult r = standard_output_of(with(arguments));
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.output, version) << arguments;
        EXPECT_EQ(standard_error_of(with(arguments)).output, "") << arguments;
    }
}

TEST_P(ToolHelp, AnAnswerThatCannotBeWrittenIsAFailure) {
    for (const char* option : {"--help", "--version"}) {
        const ProgramResult r = run_redirected(with(option), ">/dev/full");
        EXPECT_EQ(r.status, GetParam().unwritable_status) << option;
        EXPECT_EQ(r.output, std::string(GetParam().name) + ": cannot write standard output\n") << option;
    }
}

// The help opens with the very usage that a bad command line shows, after
// the reason a tool gives.
TEST_P(ToolHelp, ABadCommandLineStillShowsTheUsageOnStandardError) {
    const ProgramResult refused = standard_error_of(with(GetParam().bad));
    EXPECT_EQ(refused.status, GetParam().usage_status);
    const std::size_t usage = refused.output.find(std::string("usage: ") + GetParam().name + " ");
    ASSERT_NE(usage, std::string::npos) << refused.output;
    EXPECT_EQ(standard_output_of(with(GetParam().bad)).output, "");
    EXPECT_TRUE(standard_output_of(with("--help")).output.starts_with(refused.output.substr(usage) + "\n"));
}

std::string manual_page(const char* name) { return std::string("See the manual page ") + name + "(1)."; }

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolHelp,
    ::testing::Values(
        ToolCase{"torvex-asm", TORVEX_ASM, manual_page("torvex-asm"), "-o /nonexistent/x.bin /nonexistent/x.asm", "",
                 1, 1},
        ToolCase{"torvex-dis", TORVEX_DIS, manual_page("torvex-dis"), "-dir /nonexistent 8000 4", "", 2, 1},
        ToolCase{"torvex-headless", TORVEX_HEADLESS, manual_page("torvex-headless"), "-dir /nonexistent --frames 5",
                 "--frames x", 2, 3},
        ToolCase{"torvex-bench", TORVEX_BENCH, manual_page("torvex-bench"), "--cpu 1000", "", 2, 1},
        ToolCase{"torvex-boardtest-roms", TORVEX_BOARDTEST_ROMS, "See docs/developing.md in the source tree.",
                 "--program /nonexistent/p.bin --out /nonexistent/roms /nonexistent/g.txt", "", 2, 1},
        ToolCase{"torvex-cpu-vectors", TORVEX_CPU_VECTORS,
                 "See docs/developing.md and tests/data/cpu-vectors.md in the source tree.", "/nonexistent/cases.txt",
                 "", 2, 1}));

}  // namespace
}  // namespace tool_help_test
