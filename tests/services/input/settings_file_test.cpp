// The settings file of the keys: what each line does to the key map and the
// joysticks' map, what a line that cannot be used is reported as, and files
// that cannot be used.
#include "services/input/settings_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/console_texts.hpp"
#include "services/formatted_text.hpp"
#include "services/input/joystick_map.hpp"
#include "services/input/key_map.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"
#include "support/x_session.hpp"

namespace settings_file_test {
namespace {

using namespace torvex;

using test_support::formatted;
using test_support::PrintTo;

// Given as plain numbers, so a chord expected with them does not rest on the table of names that
// the reader looks a key up in.
constexpr uint8_t SCAN_Z = 0x2C, SCAN_W = 0x11, SCAN_B = 0x30, SCAN_9 = 0x0A, SCAN_LSHIFT = 0x2A;
constexpr uint8_t SCAN_PAD_4 = 0xCB, SCAN_SPACE = 0x39, SCAN_PERIOD = 0x34, SCAN_ENTER = 0x1C;

// The key map as the defaults with one entry changed, or as the defaults.
KeyMap defaults_with(std::optional<MappedInput> input, KeyChord chord) {
    // Works on a copy, so the constant defaults stay whole. With no input the chord is ignored,
    // which is why the cases of lines that change nothing can pass an empty one.
    KeyMap map = DEFAULT_KEY_MAP;
    if (input) map[index_of(*input)] = chord;
    return map;
}

// The two maps are global and every test that reads a line or a file writes to them, so each suite
// that does so derives from this fixture. Without it the result of a test would hang on which
// tests ran before it in the same process.
class KeyMapFromDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        key_map_reset();
        joystick_map_reset();
    }
    // Reset again at the end, also after a failed check, so that a test without this fixture finds
    // the defaults too.
    void TearDown() override {
        key_map_reset();
        joystick_map_reset();
    }
};

// One line and all it may do. A line with a fault has no input and an empty chord, since a bad
// line must leave the whole map at its defaults.
struct LineCase {
    // Becomes the end of the test's name, so it must be unique in its list and hold only letters,
    // digits and underscores.
    const char* name;
    std::string line;
    SettingsFault fault;
    std::string word;                   // at fault
    std::optional<MappedInput> input;  // the entry the line changes
    // The held key first, then the key itself: ALT+2 is {SCAN_ALT, SCAN_2}, and Z alone is
    // {NO_SCAN_CODE, SCAN_Z}.
    KeyChord chord;
};

class SettingsLineTest : public KeyMapFromDefaults, public ::testing::WithParamInterface<LineCase> {};

// Compares the two maps as wholes and not just the entry named, so a line that also disturbed some
// other entry would fail here.
TEST_P(SettingsLineTest, ChangesItsEntryOrNothingAndTellsWhatIsWrong) {
    const LineCase& c = GetParam();
    const SettingsLineReading reading = apply_settings_line(c.line);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.word, c.word);
    EXPECT_EQ(reading.input, c.input);
    EXPECT_EQ(key_map, defaults_with(c.input, c.chord));
    // A line with a key must not reach the joysticks' map, whatever its fault.
    EXPECT_EQ(joystick_map, DEFAULT_JOYSTICK_MAP);
}

using enum SettingsFault;
using enum MappedInput;

// The text from a # on and the blanks around each part do not count, and a carriage return at the
// end counts as a blank. The held key ends at the first plus: of ALT+CTRL+2, ALT is held and
// CTRL+2 is looked up as one key, which is unknown. An empty side of the plus, as in +2, is a
// missing key, and the word is then the entry and not the text of the key. A bad value for scale
// or speed is likewise told by its entry.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineTest,
    ::testing::Values(
        LineCase{"ButtonToALetter", "button1 = Z", None, "", Button1, {NO_SCAN_CODE, SCAN_Z}},
        LineCase{"HotKeyWithoutBlanksAmongBlanks", " \tsave=W  ", None, "", Save, {NO_SCAN_CODE, SCAN_W}},
        LineCase{"CombinationWithAlt", "background = ALT+2", None, "", Background, {SCAN_ALT, SCAN_2}},
        LineCase{"CombinationInLowerCaseWithBlanks", "background = lshift + b", None, "", Background,
                 {SCAN_LSHIFT, SCAN_B}},
        LineCase{"EntryInAnyCaseAndACommentAfter", "QUIT = Esc # as before", None, "", Quit, {NO_SCAN_CODE, SCAN_ESC}},
        LineCase{"KeypadKeyApartFromItsCursorKey", "left = PAD_4", None, "", Left, {NO_SCAN_CODE, SCAN_PAD_4}},
        LineCase{"ModifierAlone", "pause = CTRL", None, "", Pause, {NO_SCAN_CODE, SCAN_CTRL}},
        LineCase{"LineOfAWindowsFile", "key1 = 9\r", None, "", Key1, {NO_SCAN_CODE, SCAN_9}},
        LineCase{"EmptyLine", "", None, "", std::nullopt, {}},
        LineCase{"CommentLine", "   # button1 = Z", None, "", std::nullopt, {}},
        LineCase{"NoEqualsSign", "button1 Z", NoEquals, "button1 Z", std::nullopt, {}},
        LineCase{"UnknownEntry", "jump = SPACE", UnknownEntry, "jump", std::nullopt, {}},
        LineCase{"NoEntry", " = Z", UnknownEntry, "", std::nullopt, {}},
        LineCase{"NoKey", "button1 =", NoKey, "button1", std::nullopt, {}},
        LineCase{"OnlyACommentForTheKey", "button1 = # Z", NoKey, "button1", std::nullopt, {}},
        LineCase{"CombinationWithoutItsKey", "background = ALT+", NoKey, "background", std::nullopt, {}},
        LineCase{"CombinationWithoutItsHeldKey", "background = +2", NoKey, "background", std::nullopt, {}},
        LineCase{"UnknownKey", "button1 = SUPER", UnknownKey, "SUPER", std::nullopt, {}},
        LineCase{"UnknownHeldKey", "background = HYPER+2", UnknownKey, "HYPER", std::nullopt, {}},
        LineCase{"ThreeKeys", "background = ALT+CTRL+2", UnknownKey, "CTRL+2", std::nullopt, {}},
        LineCase{"JoystickNamesAreNoKeys", "button1 = JOY_B1", UnknownKey, "JOY_B1", std::nullopt, {}},
        LineCase{"TwoKeysWithoutPlus", "button1 = Z X", UnknownKey, "Z X", std::nullopt, {}},
        LineCase{"FastForwardToAKey", "fastforward = SPACE", None, "", FastForward, {NO_SCAN_CODE, SCAN_SPACE}},
        LineCase{"FrameAdvanceToAKey", "advance = PERIOD", None, "", Advance, {NO_SCAN_CODE, SCAN_PERIOD}},
        LineCase{"FullScreenToACombination", "fullscreen = ALT+ENTER", None, "", FullScreen, {SCAN_ALT, SCAN_ENTER}},
        LineCase{"FullScreenNeitherAKeyNorYesOrNo", "fullscreen = maybe", UnknownKey, "maybe", std::nullopt, {}},
        LineCase{"ScaleThatIsNoScale", "scale = 5", BadValue, "scale", std::nullopt, {}},
        LineCase{"ScaleWithoutItsValue", "scale =", BadValue, "scale", std::nullopt, {}},
        LineCase{"SpeedThatIsNoSpeed", "speed = fast", BadValue, "speed", std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line is expected to give one of the three values. The members that a case does not name in
// its start keep their initial state, and the test compares all three, so a scale line that also
// set a speed would fail.
struct StartLineCase {
    const char* name;
    std::string line;
    WindowStart start;
};

class WindowStartLineTest : public KeyMapFromDefaults, public ::testing::WithParamInterface<StartLineCase> {};

// A line of the window's start gives its value and leaves every key.
TEST_P(WindowStartLineTest, GivesItsValueAndNoKey) {
    const StartLineCase& c = GetParam();
    const SettingsLineReading reading = apply_settings_line(c.line);
    EXPECT_EQ(reading.fault, None);
    // Matters most for fullscreen, which is both an entry for a key and a value of the window's
    // start: with yes or no it must not count as a change of the key.
    EXPECT_EQ(reading.input, std::nullopt);
    EXPECT_EQ(reading.start.scale, c.start.scale);
    EXPECT_EQ(reading.start.speed, c.start.speed);
    EXPECT_EQ(reading.start.full_screen, c.start.full_screen);
    EXPECT_EQ(key_map, DEFAULT_KEY_MAP);
}

// Names and values are read in any case. The no of fullscreen gives false, which is not the same
// as unset: unset means that no line spoke of it.
INSTANTIATE_TEST_SUITE_P(
    Lines, WindowStartLineTest,
    ::testing::Values(StartLineCase{"ScaleThree", "scale = 3", {.scale = 3}},
                      StartLineCase{"ScaleAutoInAnyCase", "SCALE = Auto", {.scale = AUTO_WINDOW_SCALE}},
                      StartLineCase{"SpeedOfTheRefresh", "speed = refresh # the old pace", {.speed = Speed::Refresh}},
                      StartLineCase{"SpeedMax", "speed=MAX", {.speed = Speed::Max}},
                      StartLineCase{"FullScreenYes", "fullscreen = yes", {.full_screen = true}},
                      StartLineCase{"FullScreenNoInAnyCase", "FullScreen = No", {.full_screen = false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that gives an input of a joystick to one of the board's inputs.
struct JoystickLineCase {
    const char* name;
    std::string line;
    SettingsFault fault;
    std::string word;  // at fault
    // Both count from 0, so JOY2_LEFT is joystick 1 with STICK_LEFT. For a line that is refused
    // they name a place that a wrong reading might have changed.
    std::size_t joystick, input;
    BoardTarget target;  // what it serves after the line
};

class JoystickLineTest : public KeyMapFromDefaults, public ::testing::WithParamInterface<JoystickLineCase> {};

TEST_P(JoystickLineTest, ChangesTheJoysticksMapAloneOrNothingAndTellsWhatIsWrong) {
    const JoystickLineCase& c = GetParam();
    const SettingsLineReading reading = apply_settings_line(c.line);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.word, c.word);
    EXPECT_EQ(reading.input, std::nullopt);
    EXPECT_EQ(key_map, DEFAULT_KEY_MAP);
    // The expected map is the default with one place written. For a refused line the target must
    // therefore repeat the default of that place, or the test would demand a change: pause =
    // JOY1_B4 writes None over a button that serves nothing by default.
    JoystickMap map = DEFAULT_JOYSTICK_MAP;
    map[c.joystick][c.input] = c.target;
    EXPECT_EQ(joystick_map, map);
}

using T = BoardTarget;

// The names count buttons from 1 and the map from FIRST_BUTTON, so each number is one more than
// its offset: JOY1_B8 is FIRST_BUTTON + 7. There is no ninth, and JOY1_B9 is an unknown key.
constexpr std::size_t B1 = FIRST_BUTTON, B2 = FIRST_BUTTON + 1, B3 = FIRST_BUTTON + 2, B4 = FIRST_BUTTON + 3,
                      B8 = FIRST_BUTTON + 7;

// The joystick's number and the 2 at the end of an entry are independent: JOY2_LEFT may serve the
// first controls and JOY1_B2 the second. The entry is judged before what it is given, so jump =
// JOY1_B1 is an unknown entry. After a plus only keys are looked up, so ALT+JOY1_B3 fails on
// JOY1_B3, though that name is good when alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, JoystickLineTest,
    ::testing::Values(
        JoystickLineCase{"FirstJoysticksButtonToAKey", "key1 = JOY1_B3", None, "", 0, B3, T::Key1},
        JoystickLineCase{"SecondJoysticksDirectionToTheFirstControls", "left = JOY2_LEFT", None, "", 1, STICK_LEFT,
                         T::Left},
        JoystickLineCase{"LastButtonToTheSwitchInAnyCase", "Switch = joy1_b8", None, "", 0, B8, T::Switch},
        JoystickLineCase{"FirstJoystickToTheSecondControls", "button2_2 = JOY1_B2", None, "", 0, B2, T::Button2_2},
        JoystickLineCase{"SecondControlsEntryInAnyCase", "UP2 = JOY1_UP", None, "", 0, STICK_UP, T::Up2},
        JoystickLineCase{"ButtonGivenItsOwnInput", "button1 = JOY1_B1", None, "", 0, B1, T::Button1},
        JoystickLineCase{"JoystickForAHotKey", "pause = JOY1_B4", JoystickForHotKey, "pause", 0, B4, T::None},
        JoystickLineCase{"JoystickForAnUnknownEntry", "jump = JOY1_B1", UnknownEntry, "jump", 0, B1,
                         T::Button1},
        JoystickLineCase{"KeyForTheSecondControls", "up2 = W", KeyForSecondControls, "up2", 1, STICK_UP, T::Up2},
        JoystickLineCase{"JoystickAfterAHeldKey", "button1 = ALT+JOY1_B3", UnknownKey, "JOY1_B3", 0, B3,
                         T::None},
        JoystickLineCase{"NinthButton", "key1 = JOY1_B9", UnknownKey, "JOY1_B9", 0, B1, T::Button1},
        JoystickLineCase{"ThirdJoystick", "key1 = JOY3_B1", UnknownKey, "JOY3_B1", 1, B1, T::Button1_2}),
    [](const auto& info) { return std::string(info.param.name); });

// A null pointer stands for a variable that is not set, and an empty path for no default file at
// all.
struct DefaultPathCase {
    const char* name;
    const char* xdg_config_home;
    const char* home;
    std::string path;
};

class DefaultSettingsPathTest : public ::testing::TestWithParam<DefaultPathCase> {};

// The two variables come in as arguments, so the cases neither read nor change the environment of
// the test process.
TEST_P(DefaultSettingsPathTest, FollowsTheUsersConfigurationFolder) {
    const DefaultPathCase& c = GetParam();
    EXPECT_EQ(default_settings_path(c.xdg_config_home, c.home), c.path);
}

// A configuration folder counts only if it is an absolute path. With "cfg" the answer is the same
// as with an empty or unset one, the .config folder below the home; otherwise the file would
// depend on the folder the program was started in.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultSettingsPathTest,
    ::testing::Values(DefaultPathCase{"ConfigHomeFirst", "/cfg", "/home/u", "/cfg/torvex/torvex.conf"},
                      DefaultPathCase{"HomeWhenConfigHomeIsUnset", nullptr, "/home/u",
                                      "/home/u/.config/torvex/torvex.conf"},
                      DefaultPathCase{"HomeWhenConfigHomeIsEmpty", "", "/home/u", "/home/u/.config/torvex/torvex.conf"},
                      DefaultPathCase{"HomeWhenConfigHomeIsRelative", "cfg", "/home/u",
                                      "/home/u/.config/torvex/torvex.conf"},
                      DefaultPathCase{"NoneWithoutEither", nullptr, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds real files to the reset maps. A test writes its text with file() and passes the path to
// read(), which gives back the reports as one string; the changes themselves are found in the
// global maps.
class SettingsFileTest : public KeyMapFromDefaults {
protected:
    std::filesystem::path file(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder.path() / name;
        // Binary mode keeps the bytes as given, carriage returns included. The stream is a
        // temporary that closes at the end of this statement, so the text is complete on disk
        // before anyone reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Drops the window's start that the reader returns, so a test that needs it calls
    // read_settings_file itself. The flag matters when the file is missing: only one named by the
    // user is then reported.
    std::string read(const std::filesystem::path& path, bool named_by_user = true) {
        test_support::WrittenText reports;
        read_settings_file(path.string(), named_by_user, reports.stream());
        return reports.text();
    }

    // GoogleTest builds a new fixture for each test, so each has its own folder and the same file
    // name can be used again and again.
    program_e2e::TempFolder folder;
};

// The last line of each entry of the window's start wins; a bad one is
// told and changes nothing; what no line gives is left unset.
TEST_F(SettingsFileTest, GivesTheWindowsStartOfItsLastGoodLines) {
    const auto path = file("torvex.conf", "scale = 2\nspeed = max\nscale = auto\nspeed = slow\nskip1 = F11\n");
    test_support::WrittenText reports;
    const WindowStart start = read_settings_file(path.string(), true, reports.stream());
    EXPECT_EQ(reports.text(), formatted(TEXT_SETTINGS_BAD_VALUE, path.c_str(), 4L, "speed") +
                                  formatted(TEXT_SETTINGS_DEFAULT_KEY_TAKEN, path.c_str(), 5L, "F11", "skip1",
                                            "fullscreen"));
    EXPECT_EQ(start.scale, AUTO_WINDOW_SCALE);
    EXPECT_EQ(start.speed, Speed::Max);
    EXPECT_EQ(start.full_screen, std::nullopt);
}

// Each bad line is told with its number, the lines after it still count,
// and a bad line for an entry leaves the key it had.
TEST_F(SettingsFileTest, ReportsEachBadLineWithTheFileAndItsNumberAndKeepsTheGoodOnes) {
    const auto path = file("torvex.conf",
                           "\xEF\xBB\xBF# my keys\r\n"
                           "button1 = Z\r\n"
                           "jump = SPACE\n"
                           "\n"
                           "save = NOSUCH\n"
                           "button1\n"
                           "background = B");
    EXPECT_EQ(read(path), formatted(TEXT_SETTINGS_UNKNOWN_ENTRY, path.c_str(), 3L, "jump") +
                              formatted(TEXT_SETTINGS_UNKNOWN_KEY, path.c_str(), 5L, "NOSUCH") +
                              formatted(TEXT_SETTINGS_NO_EQUALS, path.c_str(), 6L, "button1"));
    KeyMap map = DEFAULT_KEY_MAP;
    map[index_of(MappedInput::Button1)] = {NO_SCAN_CODE, SCAN_Z};
    map[index_of(MappedInput::Background)] = {NO_SCAN_CODE, SCAN_B};
    EXPECT_EQ(key_map, map);
}

// A joystick's input serves the entry of the last line that gives it, and
// the entries keep their keys; what cannot be used is told at its line.
TEST_F(SettingsFileTest, JoystickInputServesTheEntryOfItsLastLineAndTheKeysStay) {
    const auto path = file("torvex.conf",
                           "key1 = JOY2_B3\n"
                           "key2 = JOY2_B3\n"
                           "button1 = JOY1_B2\n"
                           "faster = JOY1_B5\n"
                           "left2 = A\n");
    EXPECT_EQ(read(path), formatted(TEXT_SETTINGS_JOYSTICK_FOR_HOT_KEY, path.c_str(), 4L, "faster") +
                              formatted(TEXT_SETTINGS_KEY_FOR_SECOND_CONTROLS, path.c_str(), 5L, "left2"));
    JoystickMap map = DEFAULT_JOYSTICK_MAP;
    map[1][B3] = T::Key2;
    // The map goes from a joystick's input to what it serves, so only the place of B2 changes. B1
    // goes on serving Button1 by default, and two buttons then do the same.
    map[0][B2] = T::Button1;
    EXPECT_EQ(joystick_map, map);
    EXPECT_EQ(key_map, DEFAULT_KEY_MAP);
}

// A whole file in which a key is wanted by more than one entry, with the state of the key map
// after it and the reports in their order.
struct SharedKeyCase {
    const char* name;
    std::string text;
    std::vector<std::pair<MappedInput, KeyChord>> changed;  // from the defaults; no key is {}
    std::vector<std::string> reports;                       // PATH stands for the file
};

class SharedKeyTest : public SettingsFileTest, public ::testing::WithParamInterface<SharedKeyCase> {};

TEST_P(SharedKeyTest, KeyServesTheEntryOfTheLastLineThatGivesItAndTheOthersAreTold) {
    const SharedKeyCase& c = GetParam();
    const auto path = file("torvex.conf", c.text);
    std::string reports;
    // The cases are made before the test has its folder, so the path is put in here. The loop
    // copies each report because the case is constant. Every report must contain PATH: without it
    // find gives npos and replace throws.
    for (std::string report : c.reports) reports += report.replace(report.find("PATH"), 4, path.string());
    EXPECT_EQ(read(path), reports);
    KeyMap map = DEFAULT_KEY_MAP;
    for (const auto& [input, chord] : c.changed) map[index_of(input)] = chord;
    EXPECT_EQ(key_map, map);
}

// The state of an entry whose key went to another and that no line gave a new one. It does not go
// back to its default.
const KeyChord NO_KEY{};

INSTANTIATE_TEST_SUITE_P(
    Files, SharedKeyTest,
    ::testing::Values(
        SharedKeyCase{"DefaultKeyOfAnotherEntry", "save = F2\n",
                      {{Save, {NO_SCAN_CODE, SCAN_F2}}, {Skip3, NO_KEY}},
                      {formatted(TEXT_SETTINGS_DEFAULT_KEY_TAKEN, "PATH", 1L, "F2", "save", "skip3")}},
        SharedKeyCase{"KeyOfAnEarlierLineAndADefault", "# pad\nkey1 = LEFT\nkey2 = left\n",
                      {{Key2, {NO_SCAN_CODE, SCAN_LEFT}}, {Key1, NO_KEY}, {Left, NO_KEY}},
                      {formatted(TEXT_SETTINGS_KEY_TAKEN, "PATH", 3L, "LEFT", "key2", "key1", 2L),
                       formatted(TEXT_SETTINGS_DEFAULT_KEY_TAKEN, "PATH", 3L, "LEFT", "key2", "left")}},
        SharedKeyCase{"CombinationOfAnotherEntry", "pause = ALT+2\nbackground = B\nreset = alt + 2\n",
                      {{Background, {NO_SCAN_CODE, SCAN_B}}, {Reset, {SCAN_ALT, SCAN_2}}, {Pause, NO_KEY}},
                      {formatted(TEXT_SETTINGS_KEY_TAKEN, "PATH", 3L, "ALT+2", "reset", "pause", 1L)}},
        SharedKeyCase{"EachToldAtItsLine", "statesave = F1\nstateload = F3\n",
                      {{StateSave, {NO_SCAN_CODE, SCAN_F1}}, {StateLoad, {NO_SCAN_CODE, SCAN_F3}}, {Skip1, NO_KEY},
                       {Skip5, NO_KEY}},
                      {formatted(TEXT_SETTINGS_DEFAULT_KEY_TAKEN, "PATH", 1L, "F1", "statesave", "skip1"),
                       formatted(TEXT_SETTINGS_DEFAULT_KEY_TAKEN, "PATH", 2L, "F3", "stateload", "skip5")}},
        SharedKeyCase{"KeysSwapped", "save = F2\nskip3 = F5\n",
                      {{Save, {NO_SCAN_CODE, SCAN_F2}}, {Skip3, {NO_SCAN_CODE, SCAN_F5}}}, {}},
        SharedKeyCase{"EntryGivenAnotherKeyLater", "save = F2\nsave = Z\n", {{Save, {NO_SCAN_CODE, SCAN_Z}}}, {}},
        SharedKeyCase{"EntryGivenItsOwnKey", "skip3 = F2\n", {}, {}},
        SharedKeyCase{"KeyHeldWithAnotherIsAKeyOfItsOwn", "save = ALT+F2\n", {{Save, {SCAN_ALT, SCAN_F2}}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shown text holds a literal backslash, x and two digits for each escaped byte, while the line
// and the file name hold the raw bytes.
struct ShownCase {
    const char* name;
    std::string file_name;
    std::string line;
    std::string shown;  // the file's name and the word, as the report shows them
};

class SettingsShownTextTest : public SettingsFileTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SettingsShownTextTest, ShowsWhatWouldActOnTheTerminalEscaped) {
    const ShownCase& c = GetParam();
    // Only the part with the name or the word is looked for, so these cases do not depend on the
    // rest of the message. The whole report is printed when it is not found.
    const std::string reported = read(file(c.file_name, c.line + "\n"));
    EXPECT_NE(reported.find(c.shown), std::string::npos) << reported;
}

// Bytes C2 9B are one control character in UTF-8 and both are escaped, while C3 B1 is a printable
// letter and passes unchanged. Some literals are split in two because a hex escape takes every hex
// digit that follows: "\x9B2J" in one piece would read the 2 as part of the number.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsShownTextTest,
    ::testing::Values(ShownCase{"EscapeInAKey", "torvex.conf", "button1 = \x1B[2J", "'\\x1B[2J'"},
                      ShownCase{"C1ControlByteInAKey", "torvex.conf", "button1 = \x9B" "2J", "'\\x9B2J'"},
                      ShownCase{"C1ControlCharacterInAnEntry", "torvex.conf", "jump\xC2\x9B = Z", "'jump\\xC2\\x9B'"},
                      ShownCase{"AccentsInAnEntry", "torvex.conf", "a\xC3\xB1o = Z", "'a\xC3\xB1o'"},
                      ShownCase{"ControlBytesInTheFilesName", "keys\x1B[2J\xC2\x85.conf", "jump = Z",
                                "keys\\x1B[2J\\xC2\\x85.conf:1: "},
                      ShownCase{"AccentsInTheFilesName", "te\xC3\xB1" "as.conf", "jump = Z", "te\xC3\xB1" "as.conf:1: "}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    // A function and not a path, because the file can be made only once the test has its folder.
    // It returns an empty path if the system cannot make such a file.
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    bool named_by_user;
    const char* report;  // the text, with the path, or null for none
};

class UnusableSettingsFileTest : public SettingsFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(UnusableSettingsFileTest, LeavesEveryKeyAsItWas) {
    const FileCase& c = GetParam();
    const std::filesystem::path path = c.make(folder.path());
    // Leaves the test as skipped, so that a case which could not be set up counts neither as
    // passed nor as failed.
    if (path.empty()) GTEST_SKIP() << "the case cannot be made here";
    // A null report means silence, so it is turned into an empty string before it could be used as
    // a text to format.
    const std::string wanted = c.report == nullptr ? "" : formatted(c.report, path.c_str(), LARGEST_SETTINGS_FILE);
    EXPECT_EQ(read(path, c.named_by_user), wanted);
    EXPECT_EQ(key_map, DEFAULT_KEY_MAP);
}

// Creates nothing; the folder is new and the path in it leads nowhere.
std::filesystem::path missing(const std::filesystem::path& folder) { return folder / "torvex.conf"; }

std::filesystem::path a_folder(const std::filesystem::path& folder) {
    std::filesystem::create_directory(folder / "torvex.conf");
    return folder / "torvex.conf";
}

// Opening a FIFO to read normally waits for a writer, and none ever comes here, so a reader that
// simply opened the path would hang the test instead of failing it.
std::filesystem::path a_fifo(const std::filesystem::path& folder) {
    return mkfifo((folder / "torvex.conf").c_str(), 0600) == 0 ? folder / "torvex.conf" : std::filesystem::path{};
}

// Whoever may read every file cannot be shown one they may not.
std::filesystem::path without_permission(const std::filesystem::path& folder) {
    if (geteuid() == 0) return {};
    std::ofstream(folder / "torvex.conf") << "button1 = Z\n";
    // Taken away only after the text is written, as the file could not be opened for it
    // afterwards. Its line is a good one, so the key map would show it if the file were read after
    // all.
    std::filesystem::permissions(folder / "torvex.conf", std::filesystem::perms::none);
    return folder / "torvex.conf";
}

// Its first line is a good one; nothing of it counts.
std::filesystem::path too_large(const std::filesystem::path& folder) {
    // The first line is 12 bytes with its line end, so the file is 12 bytes over the limit. The
    // rest is one long comment, which leaves the size as the only thing wrong.
    std::ofstream(folder / "torvex.conf") << "button1 = Z\n" << std::string(LARGEST_SETTINGS_FILE, '#');
    return folder / "torvex.conf";
}

// Only a missing file that the user did not name is passed over in silence. A default file that
// exists but cannot be read is told even so, as the folder and the permission cases show with
// false.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSettingsFileTest,
    ::testing::Values(FileCase{"MissingDefaultFileIsNoError", missing, false, nullptr},
                      FileCase{"MissingFileNamedByTheUserIsTold", missing, true, TEXT_SETTINGS_MISSING},
                      FileCase{"FolderIsUnreadable", a_folder, false, TEXT_SETTINGS_UNREADABLE},
                      FileCase{"FifoIsUnreadableWithoutWaiting", a_fifo, true, TEXT_SETTINGS_UNREADABLE},
                      FileCase{"FileWithoutPermissionIsUnreadable", without_permission, false,
                               TEXT_SETTINGS_UNREADABLE},
                      FileCase{"FileTooLargeIsNotReadAtAll", too_large, true, TEXT_SETTINGS_TOO_LARGE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_file_test
