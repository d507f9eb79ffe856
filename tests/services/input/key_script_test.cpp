// The key script, read and followed: each name holds its own key and
// nothing else, the keys held at a poll are those of the last line at or
// before it, and a last line that would hold a poll for ever (a hot key
// acted on when released, by the key map of the moment) is refused.
#include "services/input/key_script.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"

namespace key_script_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using test_support::PrintTo;

// What is held, written out, so that a difference shows in the report.
std::string described(const HeldKeys& held) {
    std::string text;
    for (std::size_t code = 0; code < held.scan_codes.size(); ++code) {
        if (!held.scan_codes.test(code)) continue;
        char name[16];
        std::snprintf(name, sizeof name, "scan %02zX ", code);
        text += name;
    }
    if (held.alt) text += "alt ";
    if (held.ctrl) text += "ctrl ";
    for (std::size_t j = 0; j < JOYSTICKS; ++j) {
        for (std::size_t input = 0; input < JOYSTICK_INPUTS; ++input) {
            if (held.joysticks[j].test(input)) text += "joystick " + std::to_string(j + 1) + " input " + std::to_string(input) + " ";
        }
    }
    return text.empty() ? "nothing" : text;
}

HeldKeys scan_code(uint8_t code) {
    HeldKeys held;
    held.scan_codes.set(code);
    return held;
}

HeldKeys modifier(bool HeldKeys::*field) {
    HeldKeys held;
    held.*field = true;
    return held;
}

HeldKeys joystick(std::size_t number, std::size_t input) {
    HeldKeys held;
    held.joysticks[number].set(input);
    return held;
}

class KeyScriptTest : public ::testing::Test {
protected:
    KeyScriptTest() {
        std::string pattern = (fs::temp_directory_path() / "torvex-keys-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~KeyScriptTest() override {
        key_map_reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Whether the script TEXT is read; what is wrong in ERROR.
    bool read(const std::string& text, KeyScript& script, KeyScriptError& error) {
        const std::string path = (dir_ / "keys.txt").string();
        std::ofstream(path, std::ios::binary) << text;
        return read_key_script(path, script, error);
    }

    // The cursor of the script TEXT; the test fails when it is refused.
    ScriptCursor cursor(const std::string& text) {
        KeyScript script;
        KeyScriptError error;
        EXPECT_TRUE(read(text, script, error)) << "refused at line " << error.line << ": " << error.word;
        return ScriptCursor(std::move(script));
    }

private:
    fs::path dir_;
};

TEST_F(KeyScriptTest, EveryKeyASettingsFileNamesHoldsItsOwnKeyAndNothingElse) {
    const auto holds_its_key = [&](std::string_view name, uint8_t code) {
        if (code == SCAN_ALT || code == SCAN_CTRL) return;  // the modifiers, below
        EXPECT_EQ(described(cursor("1 " + std::string(name) + "\n2\n").held_at(1)), described(scan_code(code)))
            << name;
    };
    for (const MachineKey& k : MACHINE_KEYS) holds_its_key(k.name, k.scan_code);
    for (const KeyboardKey& k : KEYBOARD_KEYS) holds_its_key(k.name, k.scan_code);
}

// Each input of both joysticks is read by its name, written by it, and read
// back as itself: a recording replays what the joysticks held.
TEST_F(KeyScriptTest, EveryJoystickInputHoldsItselfAndIsWrittenByItsName) {
    for (const JoystickName& j : JOYSTICK_NAMES) {
        const HeldKeys held = joystick(j.joystick, j.input);
        EXPECT_EQ(described(cursor("1 " + std::string(j.name) + "\n2\n").held_at(1)), described(held)) << j.name;
        EXPECT_EQ(names_text(names_held(held)), j.name);
    }
}

struct KeyNameCase {
    const char* name;  // the name in the script
    HeldKeys held;
};

class KeyNameTest : public KeyScriptTest, public ::testing::WithParamInterface<KeyNameCase> {};

TEST_P(KeyNameTest, HoldsItsOwnModifierOrJoystickInputAndNothingElse) {
    const KeyNameCase& c = GetParam();
    EXPECT_EQ(described(cursor("1 " + std::string(c.name) + "\n2\n").held_at(1)), described(c.held));
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    ::testing::Values(KeyNameCase{"ALT", modifier(&HeldKeys::alt)}, KeyNameCase{"CTRL", modifier(&HeldKeys::ctrl)},
                      // The one joystick of older scripts, which served the
                      // second set of controls, as the second joystick does.
                      KeyNameCase{"JOY_LEFT", joystick(1, STICK_LEFT)},
                      KeyNameCase{"JOY_RIGHT", joystick(1, STICK_RIGHT)},
                      KeyNameCase{"JOY_UP", joystick(1, STICK_UP)}, KeyNameCase{"JOY_DOWN", joystick(1, STICK_DOWN)},
                      KeyNameCase{"JOY_B1", joystick(1, FIRST_BUTTON)},
                      KeyNameCase{"JOY_B2", joystick(1, FIRST_BUTTON + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyScriptTest, KeysHeldAtAPollAreThoseOfTheLastLineAtOrBeforeIt) {
    ScriptCursor keys = cursor("3 1\n# a comment line\n5 2 ALT  # a comment after the keys\n7 3\n9\n12 UP\n");
    // Asked for at the lines' polls, between them and past them; asked for at 8 after 4, it
    // passes over the line of poll 5.
    const std::pair<long, HeldKeys> expected[] = {
        {1, {}}, {2, {}},  {3, scan_code(SCAN_1)},   {4, scan_code(SCAN_1)},           {8, scan_code(SCAN_3)},
        {9, {}}, {11, {}}, {12, scan_code(SCAN_UP)}, {0x7FFFFFFF, scan_code(SCAN_UP)},
    };
    for (const auto& [poll, held] : expected) EXPECT_EQ(described(keys.held_at(poll)), described(held)) << poll;
}

// The names span the four words of a line's bits: the machine's first, the
// keyboard's last, the joysticks' after them, the second's last of all.
TEST_F(KeyScriptTest, LineHoldsAllItsKeysTogether) {
    HeldKeys held = scan_code(SCAN_2);
    held.scan_codes.set(SCAN_F10);
    held.scan_codes.set(0x9C);  // the keypad's Enter
    held.alt = true;
    held.joysticks[0].set(FIRST_BUTTON + 7);
    held.joysticks[1].set(FIRST_BUTTON + 1);
    EXPECT_EQ(described(cursor("4 2 ALT F10 PAD_ENTER JOY1_B8 JOY_B2\n5\n").held_at(4)), described(held));
}

TEST_F(KeyScriptTest, NamesOfWhatIsHeldAreWrittenInTheTablesOrderAndReadBackAsIt) {
    HeldKeys held = scan_code(SCAN_F10);
    held.scan_codes.set(SCAN_ESC);
    held.scan_codes.set(0x9C);
    held.ctrl = true;
    held.joysticks[0].set(STICK_DOWN);
    held.joysticks[1].set(STICK_UP);
    const ScriptNames names = names_held(held);
    EXPECT_EQ(names_text(names), "ESC F10 CTRL PAD_ENTER JOY1_DOWN JOY2_UP");
    EXPECT_EQ(described(held_keys(names)), described(held));
    EXPECT_EQ(names_text(names_held({})), "");
}

struct LastLineCase {
    const char* name;
    const char* script;
    std::vector<std::pair<MappedInput, KeyChord>> keys;  // the key map's changes
    long line;                                           // the line refused, 0 for none
    const char* keys_held;                               // the keys it names
};

class LastLineTest : public KeyScriptTest, public ::testing::WithParamInterface<LastLineCase> {};

TEST_P(LastLineTest, IsRefusedWhenItWouldHoldAPollForEver) {
    const LastLineCase& c = GetParam();
    for (const auto& [input, chord] : c.keys) key_map[index_of(input)] = chord;
    KeyScript script;
    KeyScriptError error;
    EXPECT_EQ(read(c.script, script, error), c.line == 0);
    EXPECT_EQ(error.fault, c.line == 0 ? KeyScriptFault::None : KeyScriptFault::LastLineWaits);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.word, c.keys_held);
}

constexpr uint8_t SCAN_Q = 0x10;

INSTANTIATE_TEST_SUITE_P(
    Scripts, LastLineTest,
    ::testing::Values(LastLineCase{"Pause", "2 1\n# the end\n9 P 1\n", {}, 3, "P"},
                      LastLineCase{"BackgroundWithItsHeldKey", "2 ALT 2\n", {}, 1, "ALT+2"},
                      LastLineCase{"StateSave", "2 F7\n", {}, 1, "F7"},
                      LastLineCase{"StateLoad", "2 F8\n", {}, 1, "F8"},
                      LastLineCase{"SlotDown", "2 F9\n", {}, 1, "F9"},
                      LastLineCase{"SlotUp", "2 F10\n", {}, 1, "F10"},
                      LastLineCase{"Debug", "2 F12\n", {}, 1, "F12"},
                      LastLineCase{"FrameAdvance", "2 N\n", {}, 1, "N"},
                      LastLineCase{"FullScreen", "2 F11\n", {}, 1, "F11"},
                      LastLineCase{"FastForwardIsHeldWithoutAWait", "2 TAB\n", {}, 0, ""},
                      LastLineCase{"TwoWithoutAlt", "2 2\n", {}, 0, ""},
                      LastLineCase{"PauseReleasedOnTheLastLine", "2 P\n3\n", {}, 0, ""},
                      LastLineCase{"PauseWithTheQuitKey", "2 P ESC\n", {}, 0, ""},
                      LastLineCase{"PauseOfTheKeyMap", "2 Q\n", {{MappedInput::Pause, {NO_SCAN_CODE, SCAN_Q}}}, 1, "Q"},
                      LastLineCase{"KeyNoLongerThePauses", "2 P\n", {{MappedInput::Pause, {NO_SCAN_CODE, SCAN_Q}}}, 0,
                                   ""},
                      LastLineCase{"PauseWithTheQuitKeyOfTheKeyMap", "2 P Q\n",
                                   {{MappedInput::Quit, {NO_SCAN_CODE, SCAN_Q}}}, 0, ""},
                      LastLineCase{"PauseWithEscThatNoLongerQuits", "2 P ESC\n",
                                   {{MappedInput::Quit, {NO_SCAN_CODE, SCAN_Q}}}, 1, "P"}),
    [](const auto& info) { return std::string(info.param.name); });

const HotKeyActions NO_ACTIONS{[] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [](bool) {}, [] {}, [] {}, [] {}, [] {}};

// The script's rule is the poll's own: for every input, a last line of its
// keys alone is refused exactly when the poll with those keys waits.
TEST_F(KeyScriptTest, LastLineOfAnInputsKeysIsRefusedExactlyWhenThePollWaitsForThem) {
    cpu_init();
    for (std::size_t input = 0; input < MAPPED_INPUT_COUNT; ++input) {
        const HeldKeys keys = chord_keys(key_map[input]);
        frame_loop_reset();
        const bool waits = poll_hot_keys(keys, NO_ACTIONS) == PollStep::AwaitingRelease;
        // Let go: the wait ends, and so does its poll.
        if (waits) {
            EXPECT_EQ(poll_hot_keys(HeldKeys{}, NO_ACTIONS), PollStep::Done);
        }
        KeyScript script;
        KeyScriptError error;
        EXPECT_EQ(read("1 " + names_text(names_held(keys)) + "\n", script, error), !waits)
            << "input " << input << ", keys " << names_text(names_held(keys));
    }
    frame_loop_reset();
}

struct HeaderCase {
    const char* name;
    std::string text;
    std::optional<uint32_t> rom_set_crc;
};

class RecordingHeaderTest : public KeyScriptTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(RecordingHeaderTest, NamesTheRomSetOfARecordingOnly) {
    KeyScript script;
    KeyScriptError error;
    ASSERT_TRUE(read(GetParam().text, script, error)) << error.word;
    EXPECT_EQ(script.rom_set_crc, GetParam().rom_set_crc);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RecordingHeaderTest,
    ::testing::Values(
        HeaderCase{"Recording", "# torvex recording\n# ROM set CRC-32 0012ABCD\n5 ESC\n", 0x0012ABCD},
        HeaderCase{"RecordingAfterAByteOrderMark", "\xEF\xBB\xBF# torvex recording\n# ROM set CRC-32 FFFFFFFF\n",
                   0xFFFFFFFF},
        HeaderCase{"RecordingWithLowerCaseDigits", "# torvex recording\n# ROM set CRC-32 9a125e0d\n", 0x9A125E0D},
        HeaderCase{"RecordingWithTheLinesOfAWindowsFile", "# torvex recording\r\n# ROM set CRC-32 00000001\r\n",
                   0x00000001},
        HeaderCase{"ScriptWrittenByHand", "30 RIGHT 1\n60 ESC\n", std::nullopt},
        HeaderCase{"RomSetLineWithoutTheFirstLine", "# ROM set CRC-32 0012ABCD\n5 ESC\n", std::nullopt},
        HeaderCase{"RomSetLineAfterAnother", "# my recording\n# ROM set CRC-32 0012ABCD\n", std::nullopt},
        HeaderCase{"RomSetLineLater", "# torvex recording\n\n# ROM set CRC-32 0012ABCD\n", std::nullopt},
        HeaderCase{"TooFewDigits", "# torvex recording\n# ROM set CRC-32 12ABCD\n", std::nullopt},
        HeaderCase{"TooManyDigits", "# torvex recording\n# ROM set CRC-32 0012ABCD0\n", std::nullopt},
        HeaderCase{"NoHexadecimalDigits", "# torvex recording\n# ROM set CRC-32 0012ABCG\n", std::nullopt},
        HeaderCase{"SignedDigits", "# torvex recording\n# ROM set CRC-32 -012ABCD\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace key_script_test
