// The command line: any argument containing "-dir" names the ROM folder in
// the argument after it, which keeps its case; the last one wins. Any other
// containing "-scale" gives the window's scale, 1-4, in the argument after it.
// The program's own line also knows "-speed", "-config", "-record",
// "-playback", "-verify", -h, --help and --version. Both name the arguments
// they ignore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/rom_set.hpp"
#include "services/session/command_line.hpp"
#include "support/case_names.hpp"

namespace command_line_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// A row for parse_command_line, with what it must leave in the settings and in the argument
// strings themselves. The defaults describe a line that is accepted, ignores nothing and leaves
// the scale alone.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string rom_dir;
    // An argument examined as an option is lowered in place, while one taken as the value of -dir
    // or -scale keeps its case. This list therefore also shows which arguments were read as
    // values.
    std::vector<std::string> lowered;  // the arguments afterwards
    int scale = 1;
    bool accepted = true;
    // These keep the case they were typed in, although the stored argument has been lowered by
    // then: "FAST" is named while the storage holds "fast".
    std::vector<std::string> ignored = {};  // as given
};

// This is what rom_dir holds when no -dir names a folder, and so the "." expected in such rows.
const std::string WORKING_FOLDER = ".";

// The parsers leave most of their results in settings shared by the whole program. A setting that
// a parser can change has to be put back here, or its value would carry over into the next case.
void reset_settings() {
    rom_dir = WORKING_FOLDER;
    window_scale = MIN_WINDOW_SCALE;
    run_speed = Speed::Board;
    full_screen = false;
    settings_path.clear();
    record_path.clear();
    playback_path.clear();
    cheats_path.clear();
    debugger_on = false;
    debug_script_path.clear();
    rom_dir_named = false;
    verify_set.clear();
    video_path.clear();
}

// The arguments after the program's name, in storage the parser may lower.
class Arguments {
public:
    // The strings are copied because the parser writes into them; the case's own list stays as
    // written for comparison and for failure messages.
    explicit Arguments(const std::vector<std::string>& given) : storage_(given) {
        // The program's name takes the first place, as in main, so a case with no arguments still
        // gives an argc of 1.
        storage_.insert(storage_.begin(), "torvex");
        // The pointers are taken only after the insert, which moves the strings and may reallocate
        // them; pointers taken earlier would dangle.
        for (std::string& s : storage_) argv_.push_back(s.data());
    }

    int argc() const { return static_cast<int>(argv_.size()); }
    // Exactly argc() pointers are held, with no null after them, so a reader has to go by the
    // count.
    char** argv() { return argv_.data(); }
    // This reads the same strings that argv() points into, so it shows what the parser did to
    // them. The program's name is left out to match the lists in the cases.
    std::vector<std::string> now() const { return {storage_.begin() + 1, storage_.end()}; }

private:
    // It must not grow or shrink after the constructor, since argv_ points into its strings. For
    // the same reason a copy of an Arguments would still point into the original's storage.
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
};

// Every case starts from, and leaves, the settings of a fresh start.
class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override { reset_settings(); }
    void TearDown() override { reset_settings(); }
};

// FreshSettings already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommandLineTest : public FreshSettings, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, ChoosesTheRomFolderAndTheWindowScale) {
    const CommandLineCase& c = GetParam();
    Arguments arguments(c.arguments);
    // The settings and the lowered arguments checked below are side effects of this call, so it
    // has to come before all of them.
    const ProgramCommandLine line = parse_command_line(arguments.argc(), arguments.argv());
    // Only whether the line was accepted matters here; which refusal is given for which option is
    // checked with the program's own line.
    EXPECT_EQ(line.request == CommandLineRequest::Run, c.accepted);
    EXPECT_EQ(line.ignored, c.ignored);
    EXPECT_EQ(rom_dir, c.rom_dir);
    EXPECT_EQ(window_scale, c.scale);
    EXPECT_EQ(arguments.now(), c.lowered);
    // The program's own options are not the runner's.
    EXPECT_EQ(run_speed, Speed::Board);
    EXPECT_FALSE(full_screen);
    EXPECT_EQ(settings_path, "");
    EXPECT_EQ(record_path, "");
    EXPECT_EQ(playback_path, "");
}

// An option takes the next argument unseen: in "-dir -dir x" the second -dir is the folder and x
// is left over. Dir is looked for before scale, so "-dir-scale 2" names the folder "2" and leaves
// the scale at 1. A scale must be a whole number from 1 to 4 with nothing around it, so "2x" and "
// 2" are refused. A refusal does not end the reading: after "-scale -dir", "roms" is still named
// as ignored. In the last row no program option takes a value, so all eight arguments are lowered
// and ignored.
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
                      CommandLineCase{"OtherArgumentsAreIgnoredButLowered", {"FAST", "-Dir", "R"}, "R", {"fast", "-dir", "R"},
                                      1, true, {"FAST"}},
                      CommandLineCase{"ValueAfterDirIsNotExaminedItself", {"-dir", "-dir", "x"}, "-dir", {"-dir", "-dir", "x"},
                                      1, true, {"x"}},
                      CommandLineCase{"ScaleTwo", {"-scale", "2"}, ".", {"-scale", "2"}, 2},
                      CommandLineCase{"UpperCaseScaleWithTheLargest", {"-SCALE", "4"}, ".", {"-scale", "4"}, 4},
                      CommandLineCase{"SmallestScaleAfterALargerOne", {"-scale", "3", "-scale", "1"}, ".",
                                      {"-scale", "3", "-scale", "1"}, 1},
                      CommandLineCase{"DoubleDashScaleBesideDir", {"--scale", "3", "-Dir", "Roms"}, "Roms",
                                      {"--scale", "3", "-dir", "Roms"}, 3},
                      CommandLineCase{"LastScaleWins", {"-scale", "3", "-scale", "2"}, ".", {"-scale", "3", "-scale", "2"}, 2},
                      CommandLineCase{"DirValueNamedScaleIsAFolder", {"-dir", "-Scale", "3"}, "-Scale", {"-dir", "-Scale", "3"},
                                      1, true, {"3"}},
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
                                      {"-scale", "-dir", "roms"}, 1, false, {"roms"}},
                      CommandLineCase{"ProgramOptionsAreNothingToTheRunner",
                                      {"-Speed", "fast", "--HELP", "-config", "--Record", "r", "-playback", "-Verify"},
                                      ".",
                                      {"-speed", "fast", "--help", "-config", "--record", "r", "-playback", "-verify"},
                                      1, true,
                                      {"-Speed", "fast", "--HELP", "-config", "--Record", "r", "-playback",
                                       "-Verify"}}),
    [](const auto& info) { return std::string(info.param.name); });

// These rows are about the flag alone; the folder that goes with it is checked in the other
// tables.
struct NamedFolderCase {
    const char* name;
    std::vector<std::string> arguments;
    // The flag is needed because rom_dir cannot tell the two cases apart: it is "." both when
    // nothing was named and after "-dir .".
    bool named;
};

class NamedFolderTest : public FreshSettings, public ::testing::WithParamInterface<NamedFolderCase> {};

// Without one, the program looks for the set beyond the working folder.
TEST_P(NamedFolderTest, SaysWhetherADirNamedTheRomFolder) {
    Arguments arguments(GetParam().arguments);
    // The returned request is not used, since the answer is left in the shared rom_dir_named.
    parse_program_command_line(arguments.argc(), arguments.argv());
    EXPECT_EQ(rom_dir_named, GetParam().named);
}

// A -dir with nothing after it names no folder and must not raise the flag, while "-dir ." must,
// although rom_dir keeps the value it had.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NamedFolderTest,
    ::testing::Values(NamedFolderCase{"NoArguments", {}, false}, NamedFolderCase{"OnlyATrailingDir", {"-dir"}, false},
                      NamedFolderCase{"OtherOptions", {"-scale", "2", "-debug"}, false},
                      NamedFolderCase{"DirOfTheWorkingFolder", {"-dir", "."}, true},
                      NamedFolderCase{"UpperCaseDir", {"--DIR", "roms"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields after the request default to the settings of a fresh start, so a row states only what
// its arguments change. Most rows are positional and must repeat the earlier fields to reach a
// later one, so a new field belongs at the end; the rows with named fields avoid the repetition.
struct ProgramLineCase {
    const char* name;
    std::vector<std::string> arguments;
    // This is the single outcome of the whole line, even when several arguments ask for different
    // things.
    CommandLineRequest request;
    Speed speed = Speed::Board;
    std::string settings = "";
    // An argument refused for a bad or absent value is told by the request and does not appear
    // here.
    std::vector<std::string> ignored = {};
    std::string rom_dir = ".";
    std::string record = "";
    std::string playback = "";
    // It is also expected to be true when only a debug script is named, because that option turns
    // the debugger on by itself.
    bool debugger = false;
    std::string debug_script = "";
    // Besides 1-4 this may be AUTO_WINDOW_SCALE, which the program's line accepts for "auto" in
    // any case.
    int scale = 1;
    bool full_screen = false;
    // The set's name is stored as soon as its option is read, so it is expected even in rows where
    // help or a bad value decides the request.
    std::string verify = "";
    std::string cheats = "";
    std::string video = "";
};

class ProgramCommandLineTest : public FreshSettings, public ::testing::WithParamInterface<ProgramLineCase> {};

// The answer comes in two parts: the request and the ignored arguments in the returned value, the
// rest in the shared settings. Every setting is compared in every row, so an option that disturbs
// another one's setting is caught.
TEST_P(ProgramCommandLineTest, TellsWhatTheProgramIsAskedToDo) {
    const ProgramLineCase& c = GetParam();
    Arguments arguments(c.arguments);
    const ProgramCommandLine line = parse_program_command_line(arguments.argc(), arguments.argv());
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(run_speed, c.speed);
    EXPECT_EQ(settings_path, c.settings);
    EXPECT_EQ(line.ignored, c.ignored);
    EXPECT_EQ(rom_dir, c.rom_dir);
    EXPECT_EQ(record_path, c.record);
    EXPECT_EQ(playback_path, c.playback);
    EXPECT_EQ(debugger_on, c.debugger);
    EXPECT_EQ(debug_script_path, c.debug_script);
    EXPECT_EQ(window_scale, c.scale);
    EXPECT_EQ(full_screen, c.full_screen);
    EXPECT_EQ(verify_set, c.verify);
    EXPECT_EQ(cheats_path, c.cheats);
    EXPECT_EQ(video_path, c.video);
}

using Request = CommandLineRequest;

// Help and version come first, whichever is given earlier, even after bad values: "-scale 9 -speed
// slow --help" gives Help. Next comes the first refusal, so "-speed x -scale 0" gives BadSpeed,
// then Verify, and Run if nothing else was asked. An argument taken as a value is no option: "-dir
// -h" names a folder and "-speed -h" is a bad speed. File names keep their case. Settings read
// before a refusal stay: "-dir roms -config" gives NoSettingsFile with rom_dir at "roms". A
// refused speed or scale leaves its setting at the fresh value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramCommandLineTest,
    ::testing::Values(
        ProgramLineCase{"NothingRunsAsAlways", {}, Request::Run},
        ProgramLineCase{"SpeedBoard", {"-speed", "board"}, Request::Run, Speed::Board},
        ProgramLineCase{"SpeedOfTheRefreshInAnyCase", {"-speed", "Refresh"}, Request::Run, Speed::Refresh},
        ProgramLineCase{"ScaleAutoInAnyCase", {"-scale", "AUTO"}, Request::Run, Speed::Board, "", {}, ".", "", "",
                        false, "", AUTO_WINDOW_SCALE},
        ProgramLineCase{"ScaleWithAutoAfterIt", {"-scale", "autos"}, Request::BadScale},
        ProgramLineCase{"FullScreenInAnyCase", {"--FullScreen"}, Request::Run, Speed::Board, "", {}, ".", "", "",
                        false, "", 1, true},
        ProgramLineCase{"SpeedMaxInAnyCase", {"--SPEED", "Max"}, Request::Run, Speed::Max},
        ProgramLineCase{"LastSpeedWins", {"-speed", "max", "-speed", "board"}, Request::Run, Speed::Board},
        ProgramLineCase{"OtherSpeedIsRefused", {"-speed", "fast"}, Request::BadSpeed},
        ProgramLineCase{"NumericSpeedIsRefused", {"-speed", "60"}, Request::BadSpeed},
        ProgramLineCase{"TrailingSpeedIsRefused", {"-speed"}, Request::BadSpeed},
        ProgramLineCase{"HelpAsTheSpeedIsABadSpeed", {"-speed", "-h"}, Request::BadSpeed},
        ProgramLineCase{"ConfigKeepsTheCaseOfItsFile", {"-Config", "Keys/My.Conf"}, Request::Run, Speed::Board,
                        "Keys/My.Conf"},
        ProgramLineCase{"ConfigFileNamedLikeAnOptionIsAFile", {"-config", "x-dir", "-dir", "roms"}, Request::Run,
                        Speed::Board, "x-dir", {}, "roms"},
        ProgramLineCase{"TrailingConfigIsRefused", {"-dir", "roms", "-config"}, Request::NoSettingsFile,
                        Speed::Board, "", {}, "roms"},
        ProgramLineCase{"ShortHelp", {"-h"}, Request::Help},
        ProgramLineCase{"LongHelpInAnyCase", {"--Help"}, Request::Help},
        ProgramLineCase{"Version", {"--version"}, Request::Version},
        ProgramLineCase{"FirstOfHelpAndVersionWins", {"--version", "-h"}, Request::Version},
        ProgramLineCase{"HelpWinsOverABadValueBeforeIt", {"-scale", "9", "-speed", "slow", "--help"}, Request::Help},
        ProgramLineCase{"HelpAsTheFolderIsAFolder", {"-dir", "-h"}, Request::Run, Speed::Board, "", {}, "-h"},
        ProgramLineCase{"HelpWithATailIsIgnored", {"-help", "--helps"}, Request::Run, Speed::Board, "",
                        {"-help", "--helps"}},
        ProgramLineCase{"FirstRefusalIsTheOneTold", {"-speed", "x", "-scale", "0"}, Request::BadSpeed},
        ProgramLineCase{"BadScaleIsToldAsBefore", {"-scale", "0", "-speed", "x"}, Request::BadScale},
        ProgramLineCase{"IgnoredArgumentsAreNamedAsGiven", {"FAST", "-dir", "R", "", "x"}, Request::Run,
                        Speed::Board, "", {"FAST", "", "x"}, "R"},
        ProgramLineCase{"TrailingDirIsNamedAsIgnored", {"-dir", "roms", "-DIR"}, Request::Run, Speed::Board, "",
                        {"-DIR"}, "roms"},
        ProgramLineCase{"DirWinsOverSpeedInOneArgument", {"-dir-speed", "max"}, Request::Run, Speed::Board, "", {},
                        "max"},
        ProgramLineCase{"RecordKeepsTheCaseOfItsFile", {"--record", "Runs/My.Keys"}, Request::Run, Speed::Board, "",
                        {}, ".", "Runs/My.Keys"},
        ProgramLineCase{"SingleDashPlaybackInAnyCase", {"-PlayBack", "a.keys"}, Request::Run, Speed::Board, "", {},
                        ".", "", "a.keys"},
        ProgramLineCase{"PlaybackRecordedAgain", {"--playback", "a.keys", "-record", "b.keys"}, Request::Run,
                        Speed::Board, "", {}, ".", "b.keys", "a.keys"},
        ProgramLineCase{"RecordFileNamedLikeAnOptionIsAFile", {"--record", "-dir"}, Request::Run,
                        Speed::Board, "", {}, ".", "-dir"},
        ProgramLineCase{"TrailingRecordIsRefused", {"-dir", "roms", "--record"}, Request::NoRecordFile,
                        Speed::Board, "", {}, "roms"},
        ProgramLineCase{"TrailingPlaybackIsRefused", {"--playback"}, Request::NoPlaybackFile},
        ProgramLineCase{.name = "CheatsKeepsTheCaseOfItsFile", .arguments = {"-Cheats", "Games/My.Cht"},
                        .request = Request::Run, .cheats = "Games/My.Cht"},
        ProgramLineCase{.name = "CheatsFileNamedLikeAnOptionIsAFile", .arguments = {"--cheats", "-debug"},
                        .request = Request::Run, .cheats = "-debug"},
        ProgramLineCase{.name = "TrailingCheatsIsRefused", .arguments = {"-debug", "-cheats"},
                        .request = Request::NoCheatsFile, .debugger = true},
        ProgramLineCase{"DebugInAnyCase", {"-Debug"}, Request::Run, Speed::Board, "", {}, ".", "", "", true},
        ProgramLineCase{"DebugScriptKeepsTheCaseOfItsFileAndImpliesDebug", {"--debug-script", "Go.Txt"}, Request::Run,
                        Speed::Board, "", {}, ".", "", "", true, "Go.Txt"},
        ProgramLineCase{"TrailingDebugScriptIsRefused", {"-debug", "--debug-script"}, Request::NoDebugScript,
                        Speed::Board, "", {}, ".", "", "", true},
        ProgramLineCase{"VerifyKeepsTheCaseOfItsSet", {"-Verify", "Roms/Set.Zip"}, Request::Verify, Speed::Board,
                        "", {}, ".", "", "", false, "", 1, false, "Roms/Set.Zip"},
        ProgramLineCase{"VerifyOfAnEmptyNameIsAskedAllTheSame", {"--verify", ""}, Request::Verify, Speed::Board, "",
                        {}, ".", "", "", false, "", 1, false, ""},
        ProgramLineCase{"HelpWinsOverVerify", {"--verify", "a.zip", "-h"}, Request::Help, Speed::Board, "", {}, ".",
                        "", "", false, "", 1, false, "a.zip"},
        ProgramLineCase{"BadValueIsRefusedBeforeVerify", {"-verify", "a.zip", "-speed", "x"}, Request::BadSpeed,
                        Speed::Board, "", {}, ".", "", "", false, "", 1, false, "a.zip"},
        ProgramLineCase{"TrailingVerifyIsRefused", {"-dir", "roms", "-verify"}, Request::NoVerifySet, Speed::Board,
                        "", {}, "roms"},
        ProgramLineCase{"VideoKeepsTheCaseOfItsFile", {"--Video", "Runs/Best.MKV"}, Request::Run, Speed::Board, "",
                        {}, ".", "", "", false, "", 1, false, "", "", "Runs/Best.MKV"},
        ProgramLineCase{"TrailingVideoIsRefused", {"-dir", "roms", "-video"}, Request::NoVideoFile, Speed::Board,
                        "", {}, "roms"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row joins a command line with what a settings file holds; the last three fields are the
// settings expected once both have been taken.
struct SettingsStartCase {
    const char* name;
    std::vector<std::string> arguments;
    // A field left out means that the file says nothing about it: with only full_screen set, the
    // scale stays 1 and the speed stays Board.
    WindowStart settings;
    int scale;
    Speed speed;
    bool full_screen;
};

class SettingsStartTest : public FreshSettings, public ::testing::WithParamInterface<SettingsStartCase> {};

// The settings file gives what the command line does not.
TEST_P(SettingsStartTest, CommandLineWinsOverTheSettingsFile) {
    const SettingsStartCase& c = GetParam();
    Arguments arguments(c.arguments);
    // The command line is read first, and its result also records which settings it gave. The
    // values alone would not do, since "-scale 1" leaves the same scale as no option at all.
    const ProgramCommandLine line = parse_program_command_line(arguments.argc(), arguments.argv());
    // This fills in only what line.given does not claim, so it has to follow the parse.
    take_settings_start(c.settings, line.given);
    EXPECT_EQ(window_scale, c.scale);
    EXPECT_EQ(run_speed, c.speed);
    EXPECT_EQ(full_screen, c.full_screen);
}

// Each value differs from the fresh start's 1, Board and false, so a setting that was not taken
// from the file shows up.
const WindowStart EVERY_SETTING{.scale = 3, .speed = Speed::Max, .full_screen = true};

// The choice is made for each setting by itself: with "-scale auto" the scale is the command
// line's, while Max and full screen still come from the file. With "-fullscreen" against a file
// that says false, the option wins and the result is true.
INSTANTIATE_TEST_SUITE_P(
    Starts, SettingsStartTest,
    ::testing::Values(SettingsStartCase{"NeitherKeepsTheDefaults", {}, {}, 1, Speed::Board, false},
                      SettingsStartCase{"SettingsAlone", {}, EVERY_SETTING, 3, Speed::Max, true},
                      SettingsStartCase{"ScaleOfTheCommandLine", {"-scale", "auto"}, EVERY_SETTING, AUTO_WINDOW_SCALE,
                                        Speed::Max, true},
                      SettingsStartCase{"SpeedOfTheCommandLine", {"-speed", "refresh"}, EVERY_SETTING, 3,
                                        Speed::Refresh, true},
                      SettingsStartCase{"FullScreenOfBoth", {"-fullscreen"}, {.full_screen = false}, 1, Speed::Board,
                                        true},
                      SettingsStartCase{"SettingsWindowedWithoutTheOption", {}, {.full_screen = false}, 1,
                                        Speed::Board, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace command_line_test
