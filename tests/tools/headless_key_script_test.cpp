// The headless runner's key script, read and followed: each name holds its
// own key and nothing else, and the keys held at a poll are those of the
// last line at or before it.
#include "tools/headless/key_script.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/case_names.hpp"

namespace headless_key_script_test {
namespace {

namespace fs = std::filesystem;
using headless::HeldKeys;
using headless::ScriptCursor;
using test_support::PrintTo;

// What is held, written out, so that a difference shows in the report.
std::string described(const HeldKeys& held) {
    std::string text;
    // Codes are visited in rising order and the flags below in a fixed one, so equal holdings give
    // equal texts and the tests can compare strings.
    for (std::size_t code = 0; code < held.scan_codes.size(); ++code) {
        if (!held.scan_codes.test(code)) continue;
        char name[16];
        std::snprintf(name, sizeof name, "scan %02zX ", code);
        text += name;
    }
    const std::pair<bool, const char*> flags[] = {
        {held.alt, "alt"},
        {held.ctrl, "ctrl"},
        {held.joystick.left, "joystick left"},
        {held.joystick.right, "joystick right"},
        {held.joystick.up, "joystick up"},
        {held.joystick.down, "joystick down"},
        {held.joystick.button1, "button 1"},
        {held.joystick.button2, "button 2"},
    };
    for (const auto& [set, name] : flags) {
        if (set) text += std::string(name) + " ";
    }
    // An empty text would be hard to see in a failure report.
    return text.empty() ? "nothing" : text;
}

HeldKeys scan_code(uint8_t code) {
    HeldKeys held;
    held.scan_codes.set(code);
    return held;
}

// The pointer to member lets one helper set either flag; the rest stays as a default HeldKeys
// leaves it.
HeldKeys modifier(bool HeldKeys::*field) {
    HeldKeys held;
    held.*field = true;
    return held;
}

HeldKeys joystick(bool JoystickState::*field) {
    HeldKeys held;
    held.joystick.*field = true;
    return held;
}

class KeyScriptTest : public ::testing::Test {
protected:
    KeyScriptTest() {
        // mkdtemp writes the folder's name over the six X's, so it needs a writable string that
        // ends in them.
        std::string pattern = (fs::temp_directory_path() / "torvex-keys-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~KeyScriptTest() override {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The cursor of the script TEXT; the test fails when it is refused.
    ScriptCursor cursor(const std::string& text) {
        const std::string path = (dir_ / "keys.txt").string();
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the script is read. Binary mode keeps the line ends as the test wrote them.
        std::ofstream(path, std::ios::binary) << text;
        headless::KeyScript script;
        std::string error;
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After
        // a refusal the test goes on with whatever the script holds.
        EXPECT_TRUE(headless::read_key_script(path, script, error)) << error;
        return ScriptCursor(std::move(script));
    }

private:
    fs::path dir_;
};

struct KeyNameCase {
    // Also the test's name, so it must be unique and made of letters, digits and underscores.
    const char* name;  // the name in the script
    HeldKeys held;
};

class KeyNameTest : public KeyScriptTest, public ::testing::WithParamInterface<KeyNameCase> {};

TEST_P(KeyNameTest, HoldsItsOwnKeyAndNothingElse) {
    const KeyNameCase& c = GetParam();
    // The line for poll 2 releases the key. Without it P would be held on the last line, which the
    // reader refuses. For the name "2" the script is "1 2", then "2": the first number on a line
    // is the poll, the following words are keys.
    EXPECT_EQ(described(cursor("1 " + std::string(c.name) + "\n2\n").held_at(1)), described(c.held));
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    ::testing::Values(
        KeyNameCase{"ESC", scan_code(SCAN_ESC)}, KeyNameCase{"PAD_PLUS", scan_code(SCAN_KEYPAD_PLUS)},
        KeyNameCase{"PAD_MINUS", scan_code(SCAN_KEYPAD_MINUS)}, KeyNameCase{"F1", scan_code(SCAN_F1)},
        KeyNameCase{"F2", scan_code(SCAN_F2)}, KeyNameCase{"F3", scan_code(SCAN_F3)},
        KeyNameCase{"F4", scan_code(SCAN_F4)}, KeyNameCase{"F5", scan_code(SCAN_F5)},
        KeyNameCase{"F6", scan_code(SCAN_F6)}, KeyNameCase{"T", scan_code(SCAN_T)}, KeyNameCase{"P", scan_code(SCAN_P)},
        KeyNameCase{"R", scan_code(SCAN_R)}, KeyNameCase{"S", scan_code(SCAN_S)}, KeyNameCase{"1", scan_code(SCAN_1)},
        KeyNameCase{"2", scan_code(SCAN_2)}, KeyNameCase{"3", scan_code(SCAN_3)}, KeyNameCase{"4", scan_code(SCAN_4)},
        KeyNameCase{"LEFT", scan_code(SCAN_LEFT)}, KeyNameCase{"RIGHT", scan_code(SCAN_RIGHT)},
        KeyNameCase{"UP", scan_code(SCAN_UP)}, KeyNameCase{"DOWN", scan_code(SCAN_DOWN)},
        KeyNameCase{"ALT", modifier(&HeldKeys::alt)}, KeyNameCase{"CTRL", modifier(&HeldKeys::ctrl)},
        KeyNameCase{"JOY_LEFT", joystick(&JoystickState::left)},
        KeyNameCase{"JOY_RIGHT", joystick(&JoystickState::right)}, KeyNameCase{"JOY_UP", joystick(&JoystickState::up)},
        KeyNameCase{"JOY_DOWN", joystick(&JoystickState::down)},
        KeyNameCase{"JOY_B1", joystick(&JoystickState::button1)},
        KeyNameCase{"JOY_B2", joystick(&JoystickState::button2)}),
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

TEST_F(KeyScriptTest, LineHoldsAllItsKeysTogether) {
    HeldKeys held = scan_code(SCAN_2);
    held.scan_codes.set(SCAN_F6);
    held.alt = true;
    held.joystick.button1 = true;
    // Poll 5 releases the keys because ALT and 2 together may not stay held on the last line. The
    // expected value mixes a scan code pair, a modifier and a button, so one kind of key must not
    // displace another.
    EXPECT_EQ(described(cursor("4 2 ALT F6 JOY_B1\n5\n").held_at(4)), described(held));
}

}  // namespace
}  // namespace headless_key_script_test
