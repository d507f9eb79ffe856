// The command line: any argument containing "-dir" names the ROM folder in
// the argument after it, which keeps its case; the last one wins. Any other
// containing "-scale" gives the window's scale, 1-4, in the argument after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/command_line.hpp"
#include "machine/rom_set.hpp"
#include "support/case_names.hpp"

namespace command_line_test {
namespace {

using test_support::PrintTo;

// Feeds argument lists to parse_command_line and checks its four effects: the return value, the
// global ROM folder, the global window scale and the arguments as rewritten in place. Each case is
// copied into writable strings, with a program name put in front, before pointers to them are
// handed over. The two globals are set to known values before the call and put back after the
// checks, so cases do not depend on their order.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string rom_dir;
    // Values taken by an option keep their case; other arguments are lowered, even when they are
    // ignored.
    std::vector<std::string> lowered;  // the arguments afterwards
    // The defaults let rows without a scale stop early; a refused scale also leaves 1 here.
    int scale = 1;
    bool accepted = true;
};

// The rows spell this out as ".", so the two must stay equal.
const std::string WORKING_FOLDER = ".";

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ChoosesTheRomFolderAndTheWindowScale) {
    const CommandLineCase& c = GetParam();
    // The parser lowers arguments in place, and the test parameter is const, so it needs a copy of
    // its own.
    std::vector<std::string> storage = c.arguments;
    // Stands for argv[0]. It has to go in before the pointers are taken, since inserting moves the
    // strings.
    storage.insert(storage.begin(), "torvex");
    std::vector<char*> argv;
    // These point into storage's own buffers, so storage must not be resized until the parse is
    // done. No null pointer follows the last one; only the count marks the end.
    for (std::string& s : storage) argv.push_back(s.data());
    rom_dir = WORKING_FOLDER;
    // Rows without a valid scale expect 1, so they rely on this minimum being 1.
    window_scale = MIN_WINDOW_SCALE;
    EXPECT_EQ(parse_command_line(static_cast<int>(argv.size()), argv.data()), c.accepted);
    EXPECT_EQ(rom_dir, c.rom_dir);
    EXPECT_EQ(window_scale, c.scale);
    // Skips the program name, which is not part of the expected list.
    EXPECT_EQ(std::vector<std::string>(storage.begin() + 1, storage.end()), c.lowered);
    // The checks above are EXPECTs, which do not return on failure, so this restore runs even when
    // one fails.
    rom_dir = WORKING_FOLDER;
    window_scale = MIN_WINDOW_SCALE;
}

// An option uses up the argument after it unexamined: in "-dir", "-dir", "x" the folder is "-dir"
// and x is an ordinary argument. So "-Scale" after "-dir" is a folder with its case kept, and
// "-dir" after "-scale" is a bad number that leaves the folder at ".". When one argument contains
// both words, dir wins. Refused scales include 0 and 5, just outside the range, and text that is
// not wholly a number, such as "2x" or " 2". A trailing "-dir" is ignored but a trailing "-scale"
// is refused, and a folder read before it stays set.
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
                      CommandLineCase{"ValueAfterDirIsNotExaminedItself", {"-dir", "-dir", "x"}, "-dir", {"-dir", "-dir", "x"}},
                      CommandLineCase{"ScaleTwo", {"-scale", "2"}, ".", {"-scale", "2"}, 2},
                      CommandLineCase{"UpperCaseScaleWithTheLargest", {"-SCALE", "4"}, ".", {"-scale", "4"}, 4},
                      CommandLineCase{"SmallestScaleAfterALargerOne", {"-scale", "3", "-scale", "1"}, ".",
                                      {"-scale", "3", "-scale", "1"}, 1},
                      CommandLineCase{"DoubleDashScaleBesideDir", {"--scale", "3", "-Dir", "Roms"}, "Roms",
                                      {"--scale", "3", "-dir", "Roms"}, 3},
                      CommandLineCase{"LastScaleWins", {"-scale", "3", "-scale", "2"}, ".", {"-scale", "3", "-scale", "2"}, 2},
                      CommandLineCase{"DirValueNamedScaleIsAFolder", {"-dir", "-Scale", "3"}, "-Scale", {"-dir", "-Scale", "3"}},
                      CommandLineCase{"ArgumentWithDirAndScaleIsDir", {"-dir-scale", "2"}, "2", {"-dir-scale", "2"}},
                      CommandLineCase{"ScaleZeroIsRefused", {"-scale", "0"}, ".", {"-scale", "0"}, 1, false},
                      CommandLineCase{"ScaleFiveIsRefused", {"-scale", "5"}, ".", {"-scale", "5"}, 1, false},
                      CommandLineCase{"NegativeScaleIsRefused", {"-scale", "-2"}, ".", {"-scale", "-2"}, 1, false},
                      CommandLineCase{"ScaleThatIsNoNumberIsRefused", {"-scale", "Big"}, ".", {"-scale", "Big"}, 1, false},
                      CommandLineCase{"ScaleWithATailIsRefused", {"-scale", "2x"}, ".", {"-scale", "2x"}, 1, false},
                      CommandLineCase{"ScaleWithABlankIsRefused", {"-scale", " 2"}, ".", {"-scale", " 2"}, 1, false},
                      CommandLineCase{"EmptyScaleIsRefused", {"-scale", ""}, ".", {"-scale", ""}, 1, false},
                      CommandLineCase{"TrailingScaleIsRefused", {"-dir", "roms", "-Scale"}, "roms", {"-dir", "roms", "-scale"}, 1,
                                      false},
                      CommandLineCase{"DirAsTheScaleValueIsRefused", {"-scale", "-dir", "roms"}, ".",
                                      {"-scale", "-dir", "roms"}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace command_line_test
