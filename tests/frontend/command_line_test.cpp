// The command line: any argument containing "-dir" names the ROM folder in
// the argument after it, which keeps its case; the last one wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/command_line.hpp"
#include "machine/rom_set.hpp"
#include "support/case_names.hpp"

namespace command_line_test {
namespace {

using test_support::PrintTo;

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string rom_dir;
    // Parsing lowers the arguments in place, except a value that follows a "-dir" argument.
    std::vector<std::string> lowered;  // the arguments afterwards
};

const std::string WORKING_FOLDER = ".";

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ChoosesTheRomFolder) {
    const CommandLineCase& c = GetParam();
    // A copy, because the parser writes into the strings it is given and the case's own arguments
    // are const.
    std::vector<std::string> storage = c.arguments;
    storage.insert(storage.begin(), "torvex");
    std::vector<char*> argv;
    // The pointers are taken once storage is complete. Inserting the program name afterwards would
    // move the strings and leave argv pointing at old places.
    for (std::string& s : storage) argv.push_back(s.data());
    // rom_dir is a global that the parser leaves alone when no folder is named, so it is set
    // before the call and put back after the checks.
    rom_dir = WORKING_FOLDER;
    parse_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(rom_dir, c.rom_dir);
    // Skips the program name, which the test itself put in front.
    EXPECT_EQ(std::vector<std::string>(storage.begin() + 1, storage.end()), c.lowered);
    rom_dir = WORKING_FOLDER;
}

// A value is consumed together with the argument before it. In {"-dir", "-dir", "x"} the second
// "-dir" is the folder's name, so it does not make "x" the folder. A "-dir" at the very end has no
// value and leaves the earlier choice standing.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase{"NoArgumentsKeepTheWorkingFolder", {}, ".", {}},
                      CommandLineCase{"UpperCaseDirWithAPathKeepingItsCase", {"-DIR", "/Roms/Torvex"}, "/Roms/Torvex",
                                      {"-dir", "/Roms/Torvex"}},
                      CommandLineCase{"DoubleDashDir", {"--dir", "roms"}, "roms", {"--dir", "roms"}},
                      CommandLineCase{"AnyArgumentContainingDir", {"X-DIRECTORY", "here"}, "here", {"x-directory", "here"}},
                      CommandLineCase{"LastDirWins", {"-dir", "first", "-dir", "Second"}, "Second",
                                      {"-dir", "first", "-dir", "Second"}},
                      CommandLineCase{"TrailingDirIsIgnored", {"-dir", "roms", "-DIR"}, "roms", {"-dir", "roms", "-dir"}},
                      CommandLineCase{"OnlyATrailingDir", {"-Dir"}, ".", {"-dir"}},
                      CommandLineCase{"OtherArgumentsAreIgnoredButLowered", {"FAST", "-Dir", "R"}, "R", {"fast", "-dir", "R"}},
                      CommandLineCase{"ValueAfterDirIsNotExaminedItself", {"-dir", "-dir", "x"}, "-dir", {"-dir", "-dir", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace command_line_test
