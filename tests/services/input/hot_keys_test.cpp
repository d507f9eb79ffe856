// The hot keys' poll driven with a chosen key and joystick state (a
// stand-in for the library's joysticks): the frame-skip keys, the switch
// byte, the input bits from the keys and both joysticks through their map,
// the order of the hot keys, and the waits for a release, look by look.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/joystick_map.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"

namespace hot_keys_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

using Joysticks = std::array<JoystickHeld, JOYSTICKS>;

// Joystick NUMBER (0 for the first) holding INPUT alone.
Joysticks holding_joystick(std::size_t number, std::size_t input) {
    // Value initialization leaves both joysticks with nothing held, so the one bit set below is
    // the only difference from an idle pair.
    Joysticks joysticks{};
    joysticks[number].set(input);
    return joysticks;
}

// What the fake keyboard holds, and what the poll did with it.
struct Desk {
    // Scan codes held at the next look. InputPollTest::poll replaces this set on each call, but
    // leaves alt, ctrl and joysticks as they are, so those stay held from poll to poll until a
    // test clears them.
    std::set<uint8_t> held;
    bool alt = false, ctrl = false;
    Joysticks joysticks;
    // 0 means that no key is due to be let go. A test that polls a key whose release is awaited
    // has to set this first, because the loop in poll ends only when the key is up.
    uint8_t released_after_waits_key = 0;  // a held key that is let go after some waits
    int waits_until_release = 0;
    // Counts on across polls. A test that wants a second wait of full length sets it back to 0.
    int waits = 0;
    std::vector<std::string> log;
};

// Shared by the tests, the key sampling and the actions: the functions and captureless lambdas in
// DESK_ACTIONS are handed no desk, so they log to this one. SetUp replaces it before each test.
Desk desk;

// Builds the keys afresh from the desk at each look, so a key that wait_a_moment has erased is
// missing from the very next look.
HeldKeys desk_keys() {
    HeldKeys held;
    for (uint8_t code : desk.held) held.scan_codes.set(code);
    held.alt = desk.alt;
    held.ctrl = desk.ctrl;
    held.joysticks = desk.joysticks;
    return held;
}

// Between two looks of a wait.
void wait_a_moment() {
    // Counted before the comparison: with waits_until_release at 3 the key goes during the third
    // wait, the look after it finds the key up, and the test reads waits == 3.
    ++desk.waits;
    if (desk.released_after_waits_key != 0 && desk.waits >= desk.waits_until_release) {
        desk.held.erase(desk.released_after_waits_key);
    }
}

void save_snapshot() { desk.log.push_back("save"); }
void screenshot() { desk.log.push_back("screenshot"); }
// A snapshot whose input and switch bytes are all 0x00 and 0x42.
void load_snapshot() {
    // The log entry gives the load its place among the other actions. The bytes written next show
    // which of them the rest of the same poll writes again.
    desk.log.push_back("load");
    mem[SYSTEM_BYTE] = mem[CONTROL_BYTE_1] = mem[CONTROL_BYTE_2] = 0x00;
    // Neither 0xFF nor 0xF0, the values a poll leaves here from a full byte with the switch key up
    // or down, so a later write by the poll would show.
    mem[SWITCH_BYTE_3] = 0x42;
}

// Entries are matched by position, so their order has to follow the members of HotKeyActions. Each
// one logs a word of its own, which lets a test compare the whole log for what ran, how often and
// in what order.
const HotKeyActions DESK_ACTIONS{save_snapshot,
                                 load_snapshot,
                                 screenshot,
                                 [] { desk.log.push_back("statesave"); },
                                 [] { desk.log.push_back("stateload"); },
                                 [] { desk.log.push_back("slotdown"); },
                                 [] { desk.log.push_back("slotup"); },
                                 [](bool held) {
                                     // This action is told whether its key is held. Logging only a
                                     // true value keeps a call with false out of the logs that
                                     // tests compare as a whole.
                                     if (held) desk.log.push_back("rewind");
                                 },
                                 [] { desk.log.push_back("debug"); },
                                 [] { desk.log.push_back("fullscreen"); },
                                 [] { desk.log.push_back("reset"); },
                                 [] { desk.log.push_back("video"); }};

// Starts each test with an empty desk, reset frame loop and hot key state, and the three input
// bytes at 0xFF, which is all released because a held input clears its bit. The switch byte comes
// from write_start_switches and reads 0x20 until the first poll.
class InputPollTest : public ::testing::Test {
protected:
    void SetUp() override {
        cpu_init();
        desk = Desk{};
        frame_loop_reset();
        hot_keys_reset();
        for (uint32_t a : {SYSTEM_BYTE, CONTROL_BYTE_1, CONTROL_BYTE_2}) mem[a] = 0xFF;
        write_start_switches();
    }

    // A whole poll: its looks until no release is awaited.
    static bool poll(std::set<uint8_t> held) {
        // Only the scan codes are replaced; set alt, ctrl and joysticks on the desk before
        // calling.
        desk.held = std::move(held);
        PollStep step = poll_hot_keys(desk_keys(), DESK_ACTIONS);
        // Each round lets one moment pass and then samples the desk again, so the look that ends
        // the wait sees the keys as they are after the release.
        while (step == PollStep::AwaitingRelease) {
            wait_a_moment();
            step = poll_hot_keys(desk_keys(), DESK_ACTIONS);
        }
        // False means that the poll ended with the quit key.
        return step == PollStep::Done;
    }
};

// One key set held through a number of polls in a row, with frame_skip before the first and after
// the last.
struct FrameSkipCase {
    const char* name;
    int32_t start;
    std::set<uint8_t> held;
    bool alt;
    int polls;
    int32_t expected;
};

class FrameSkipKeyTest : public InputPollTest, public ::testing::WithParamInterface<FrameSkipCase> {};

TEST_P(FrameSkipKeyTest, SetsFrameSkip) {
    const FrameSkipCase& c = GetParam();
    frame_skip = c.start;
    desk.alt = c.alt;
    // A held plus or minus key moves the value by one in each poll: five polls take 5 to 10, and
    // of twelve polls down from 10 the first eight reach 2 and the rest change nothing.
    for (int i = 0; i < c.polls; ++i) EXPECT_TRUE(poll(c.held));
    EXPECT_EQ(frame_skip, c.expected);
}

// The last two cases fix precedence. With plus and F1 held at 9 the result has to be 1, so the
// function key has the last word over the step; of two function keys, F4 beats F2.
INSTANTIATE_TEST_SUITE_P(
    Keys, FrameSkipKeyTest,
    ::testing::Values(FrameSkipCase{"PlusFivePollsReachesTen", 5, {SCAN_KEYPAD_PLUS}, false, 5, 10},
                      FrameSkipCase{"PlusStopsAtTen", 5, {SCAN_KEYPAD_PLUS}, false, 9, 10},
                      FrameSkipCase{"MinusStopsAtTwo", 10, {SCAN_KEYPAD_MINUS}, false, 12, 2},
                      FrameSkipCase{"MinusLeavesOne", 1, {SCAN_KEYPAD_MINUS}, false, 3, 1},
                      FrameSkipCase{"PlusWithAltDoesNothing", 5, {SCAN_KEYPAD_PLUS}, true, 3, 5},
                      FrameSkipCase{"MinusWithAltDoesNothing", 5, {SCAN_KEYPAD_MINUS}, true, 3, 5},
                      FrameSkipCase{"F1IsOne", 7, {SCAN_F1}, false, 1, 1},
                      FrameSkipCase{"F2IsThree", 7, {SCAN_F2}, false, 1, 3},
                      FrameSkipCase{"F3IsFive", 7, {SCAN_F3}, false, 1, 5},
                      FrameSkipCase{"F4IsNine", 7, {SCAN_F4}, false, 1, 9},
                      FrameSkipCase{"F4WinsOverF2", 7, {SCAN_F2, SCAN_F4}, false, 1, 9},
                      FrameSkipCase{"FunctionKeyWinsOverPlus", 9, {SCAN_KEYPAD_PLUS, SCAN_F1}, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The lower limit of 2 stops the minus key but does not lift a smaller value: after F1 has set 1,
// minus neither lowers it nor brings it back up to 2.
TEST_F(InputPollTest, MinusAfterF1LeavesOne) {
    frame_skip = 10;
    for (int i = 0; i < 10; ++i) poll({SCAN_KEYPAD_MINUS});
    EXPECT_EQ(frame_skip, 2);
    poll({SCAN_F1});
    poll({SCAN_KEYPAD_MINUS});
    EXPECT_EQ(frame_skip, 1);
}

TEST_F(InputPollTest, SwitchKeyClearsTheLowBitsOfTheSwitchByte) {
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0x20);
    // With the switch key up, a poll writes all ones over the start value.
    poll({});
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xFF);
    poll({SCAN_T});
    poll({SCAN_T});
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xF0);
    // 0x25 becomes 0x20, not 0xF0: the key masks the low four bits out of whatever the byte holds
    // and keeps the high ones. The two polls before show that holding it does not toggle them
    // back.
    mem[SWITCH_BYTE_3] = 0x25;  // the game's own write
    poll({SCAN_T});
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0x20);
}

// The byte at address is the one expected to change; cleared_bit is a bit number, not a mask as in
// JoystickMapCase.
struct InputBitCase {
    const char* name;
    std::set<uint8_t> held;
    bool alt, ctrl;
    Joysticks joysticks;
    uint32_t address;
    uint8_t cleared_bit;
};

class InputBitTest : public InputPollTest, public ::testing::WithParamInterface<InputBitCase> {};

// Starting from 0x00 shows the bits a poll sets, and so which ones it writes at all. All three
// bytes are compared, so an input that also cleared a bit in another byte would fail.
TEST_P(InputBitTest, HeldClearsItsBitAndReleasedSetsIt) {
    const InputBitCase& c = GetParam();
    // Bits 6 and 7 of all three bytes, and 2, 5 of the system byte, are never written.
    for (uint32_t a : {SYSTEM_BYTE, CONTROL_BYTE_1, CONTROL_BYTE_2}) mem[a] = 0x00;
    desk.alt = c.alt;
    desk.ctrl = c.ctrl;
    desk.joysticks = c.joysticks;
    poll(c.held);
    // Masks of the written bits, indexed by distance from SYSTEM_BYTE, which relies on the three
    // bytes lying next to each other in this order. For key 1, bit 3 goes from 0x1B and leaves
    // 0x13.
    const uint8_t written[3] = {0x1B, 0x3F, 0x3F};
    for (int i = 0; i < 3; ++i) {
        const uint32_t a = SYSTEM_BYTE + i;
        const uint8_t expected = a == c.address ? written[i] & ~(1u << c.cleared_bit) : written[i];
        EXPECT_EQ(mem[a], expected) << "byte " << std::hex << a;
    }
    // A fresh desk is needed here because poll({}) alone would leave Alt, Ctrl and the joysticks
    // held.
    desk = Desk{};
    poll({});
    EXPECT_EQ(mem[c.address], written[c.address - SYSTEM_BYTE]);
}

// The joystick rows depend on the map's default assignment, which is why JoystickMapTest puts it
// back after each of its cases.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputBitTest,
    ::testing::Values(InputBitCase{"Key1", {SCAN_1}, false, false, {}, SYSTEM_BYTE, 3},
                      InputBitCase{"Key2", {SCAN_2}, false, false, {}, SYSTEM_BYTE, 4},
                      InputBitCase{"Key3", {SCAN_3}, false, false, {}, SYSTEM_BYTE, 0},
                      InputBitCase{"Key4", {SCAN_4}, false, false, {}, SYSTEM_BYTE, 1},
                      InputBitCase{"CursorLeft", {SCAN_LEFT}, false, false, {}, CONTROL_BYTE_1, 0},
                      InputBitCase{"CursorRight", {SCAN_RIGHT}, false, false, {}, CONTROL_BYTE_1, 1},
                      InputBitCase{"CursorUp", {SCAN_UP}, false, false, {}, CONTROL_BYTE_1, 2},
                      InputBitCase{"CursorDown", {SCAN_DOWN}, false, false, {}, CONTROL_BYTE_1, 3},
                      InputBitCase{"Alt", {}, true, false, {}, CONTROL_BYTE_1, 4},
                      InputBitCase{"Ctrl", {}, false, true, {}, CONTROL_BYTE_1, 5},
                      InputBitCase{"FirstJoystickLeft", {}, false, false, holding_joystick(0, STICK_LEFT), CONTROL_BYTE_1, 0},
                      InputBitCase{"FirstJoystickRight", {}, false, false, holding_joystick(0, STICK_RIGHT), CONTROL_BYTE_1, 1},
                      InputBitCase{"FirstJoystickUp", {}, false, false, holding_joystick(0, STICK_UP), CONTROL_BYTE_1, 2},
                      InputBitCase{"FirstJoystickDown", {}, false, false, holding_joystick(0, STICK_DOWN), CONTROL_BYTE_1, 3},
                      InputBitCase{"FirstJoystickButton1", {}, false, false, holding_joystick(0, FIRST_BUTTON), CONTROL_BYTE_1, 4},
                      InputBitCase{"FirstJoystickButton2", {}, false, false, holding_joystick(0, FIRST_BUTTON + 1), CONTROL_BYTE_1, 5},
                      InputBitCase{"SecondJoystickLeft", {}, false, false, holding_joystick(1, STICK_LEFT), CONTROL_BYTE_2, 0},
                      InputBitCase{"SecondJoystickRight", {}, false, false, holding_joystick(1, STICK_RIGHT), CONTROL_BYTE_2, 1},
                      InputBitCase{"SecondJoystickUp", {}, false, false, holding_joystick(1, STICK_UP), CONTROL_BYTE_2, 2},
                      InputBitCase{"SecondJoystickDown", {}, false, false, holding_joystick(1, STICK_DOWN), CONTROL_BYTE_2, 3},
                      InputBitCase{"SecondJoystickButton1", {}, false, false, holding_joystick(1, FIRST_BUTTON), CONTROL_BYTE_2, 4},
                      InputBitCase{"SecondJoystickButton2", {}, false, false, holding_joystick(1, FIRST_BUTTON + 1), CONTROL_BYTE_2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Joystick inputs the map gives to other inputs of the board: each then
// serves that one alone, and the keys still serve theirs.
struct JoystickMapCase {
    const char* name;
    std::size_t joystick, input;
    BoardTarget target;
    uint32_t address;
    // A mask, since the switch clears four bits at once; 0 where nothing is to be cleared.
    uint8_t cleared_bits;
};

class JoystickMapTest : public InputPollTest, public ::testing::WithParamInterface<JoystickMapCase> {
protected:
    // The map is global and outlives the fixture, so a changed entry would otherwise reach the
    // tests that count on the default one.
    void TearDown() override { joystick_map_reset(); }
};

TEST_P(JoystickMapTest, HeldInputClearsTheBitsOfTheBoardsInputItServes) {
    const JoystickMapCase& c = GetParam();
    joystick_map[c.joystick][c.input] = c.target;
    desk.joysticks = holding_joystick(c.joystick, c.input);
    // Needed by the switch case: from the start value 0x20 the key's masking would leave 0x20,
    // while the check below expects 0xF0.
    mem[SWITCH_BYTE_3] = 0xFF;  // as a poll with the switch released leaves it
    poll({});
    // The three input bytes and the switch byte started at 0xFF, all released.
    for (uint32_t a : {SYSTEM_BYTE, CONTROL_BYTE_1, CONTROL_BYTE_2, SWITCH_BYTE_3}) {
        // Checking every byte also shows that the old assignment is gone: first joystick button 1
        // moved to button 2 must give 0xDF, where still serving button 1 as well would give 0xCF.
        EXPECT_EQ(mem[a], a == c.address ? 0xFF & ~c.cleared_bits : 0xFF) << "byte " << std::hex << a;
    }
}

// Button numbers in the names count from 1, so button 3 is FIRST_BUTTON + 2. The last row clears
// nothing and expects 0xFF in all four bytes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, JoystickMapTest,
    ::testing::Values(JoystickMapCase{"SecondJoystickButton3ToKey1", 1, FIRST_BUTTON + 2, BoardTarget::Key1, SYSTEM_BYTE, 0x08},
                      JoystickMapCase{"FirstJoystickButton8ToKey4", 0, FIRST_BUTTON + 7, BoardTarget::Key4, SYSTEM_BYTE, 0x02},
                      JoystickMapCase{"FirstJoystickLeftToTheSecondControls", 0, STICK_LEFT, BoardTarget::Left2,
                                      CONTROL_BYTE_2, 0x01},
                      JoystickMapCase{"SecondJoystickDownToTheFirstControls", 1, STICK_DOWN, BoardTarget::Down,
                                      CONTROL_BYTE_1, 0x08},
                      JoystickMapCase{"FirstJoystickButton1ToButton2", 0, FIRST_BUTTON, BoardTarget::Button2,
                                      CONTROL_BYTE_1, 0x20},
                      JoystickMapCase{"FirstJoystickButton5ToTheSwitch", 0, FIRST_BUTTON + 4, BoardTarget::Switch,
                                      SWITCH_BYTE_3, 0x0F},
                      JoystickMapCase{"ButtonOfNoInputServesNone", 0, FIRST_BUTTON + 3, BoardTarget::None, SYSTEM_BYTE, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sources drive bit 4, and the bit is clear while either of them is held: 0xFF without 0x10
// is 0xEF, before and after the joystick lets go.
TEST_F(InputPollTest, KeyAndJoystickServeTheSameInputTogether) {
    desk.joysticks = holding_joystick(0, FIRST_BUTTON);
    desk.alt = true;
    poll({});
    EXPECT_EQ(mem[CONTROL_BYTE_1], 0xEF);
    desk.joysticks = {};
    poll({});
    EXPECT_EQ(mem[CONTROL_BYTE_1], 0xEF) << "Alt alone let button 1 go";
}

// Each of the other keys would leave a trace: a log entry, a frame skip of 1, or bit 3 cleared in
// the system byte.
TEST_F(InputPollTest, EscEndsThePollBeforeAnyOtherKey) {
    frame_skip = 5;
    EXPECT_FALSE(poll({SCAN_ESC, SCAN_F5, SCAN_F1, SCAN_S, SCAN_1}));
    EXPECT_TRUE(desk.log.empty());
    EXPECT_EQ(frame_skip, 5);
    EXPECT_EQ(mem[SYSTEM_BYTE], 0xFF);
}

// The order comes from the poll, not from the order in which the keys are listed. The second round
// shows that these keys wait for no release and act again while still held.
TEST_F(InputPollTest, SnapshotAndScreenshotKeysActInEveryPollInTheirOrder) {
    poll({SCAN_S, SCAN_F6, SCAN_F5});
    poll({SCAN_S, SCAN_F6, SCAN_F5});
    EXPECT_EQ(desk.log, (std::vector<std::string>{"save", "load", "screenshot", "save", "load", "screenshot"}));
}

TEST_F(InputPollTest, SamePollRewritesTheInputBitsOfALoadedSnapshotButNotItsSwitchByte) {
    poll({SCAN_F6});
    // The load left 0x00, so the bits set here were written after it; the bits a poll does not
    // write keep the snapshot's zeros.
    EXPECT_EQ(mem[SYSTEM_BYTE], 0x1B);
    EXPECT_EQ(mem[CONTROL_BYTE_1], 0x3F);
    EXPECT_EQ(mem[CONTROL_BYTE_2], 0x3F);
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0x42);
    desk.log.clear();
    poll({});
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xFF);
}

TEST_F(InputPollTest, PauseKeyWaitsForItsReleaseThenTogglesOnce) {
    desk.released_after_waits_key = SCAN_P;
    desk.waits_until_release = 40;
    poll({SCAN_P});
    EXPECT_EQ(desk.waits, 40);
    EXPECT_TRUE(paused);
    desk.released_after_waits_key = SCAN_P;
    // Without this the count would still stand at 40, and the key would be let go at the first
    // wait of the second poll.
    desk.waits = 0;
    poll({SCAN_P});
    EXPECT_FALSE(paused);
    poll({});
    EXPECT_FALSE(paused);
}

struct AdvanceCase {
    const char* name;
    bool paused;
};

// The request shows in advance_one_pass, and the key leaves paused itself as it was in both
// states.
class FrameAdvanceKeyTest : public InputPollTest, public ::testing::WithParamInterface<AdvanceCase> {};

// Once released, the key asks for one pass of the paused machine, and for
// none of a running one.
TEST_P(FrameAdvanceKeyTest, AsksForOnePassOnlyWhilePaused) {
    paused = GetParam().paused;
    desk.released_after_waits_key = SCAN_N;
    desk.waits_until_release = 3;
    poll({SCAN_N});
    EXPECT_EQ(desk.waits, 3);
    EXPECT_EQ(advance_one_pass, GetParam().paused);
    EXPECT_EQ(paused, GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(States, FrameAdvanceKeyTest,
                         ::testing::Values(AdvanceCase{"Paused", true}, AdvanceCase{"Running", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state follows the latest poll, is not disturbed by another key held beside it, and involves
// no wait for a release.
TEST_F(InputPollTest, FastForwardIsHeldWhileItsKeyIsDown) {
    EXPECT_FALSE(fast_forward_held());
    poll({SCAN_TAB});
    EXPECT_TRUE(fast_forward_held());
    poll({SCAN_TAB, SCAN_1});
    EXPECT_TRUE(fast_forward_held());
    poll({});
    EXPECT_FALSE(fast_forward_held());
    EXPECT_EQ(desk.waits, 0);
}

TEST_F(InputPollTest, FullScreenAndVideoKeysToggleOnceOnTheirRelease) {
    for (const auto& [key, toggled] : {std::pair{SCAN_F11, "fullscreen"}, std::pair{SCAN_V, "video"}}) {
        // Clears the log and the wait count of the key before. Five looks then find the key down,
        // yet the action is logged once.
        desk = Desk{};
        desk.released_after_waits_key = key;
        desk.waits_until_release = 5;
        poll({key});
        EXPECT_EQ(desk.waits, 5) << toggled;
        EXPECT_EQ(desk.log, std::vector<std::string>{toggled});
    }
}

// The input bits are written after the wait, from the look that ended it, so key 2 is already up
// by then while Alt is still down.
TEST_F(InputPollTest, AltAndTwoWaitForTheReleaseThenSwitchTheBackground) {
    desk.alt = true;
    desk.released_after_waits_key = SCAN_2;
    desk.waits_until_release = 3;
    poll({SCAN_2});
    EXPECT_EQ(desk.waits, 3);
    EXPECT_FALSE(layer_enabled);
    // Key 2 reaches the game as released, Alt as held.
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x10, 0x10);
    EXPECT_EQ(mem[CONTROL_BYTE_1] & 0x10, 0x00);
}

// The counterpart without Alt: the same key clears its input bit at once and leaves the background
// on.
TEST_F(InputPollTest, TwoWithoutAltIsOnlyAKey) {
    poll({SCAN_2});
    EXPECT_TRUE(layer_enabled);
    EXPECT_EQ(desk.waits, 0);
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x10, 0x00);
}

// Two entries for two polls: the key is not held back until its release.
TEST_F(InputPollTest, ResetKeyResetsTheProcessorInEveryPoll) {
    for (int i = 0; i < 2; ++i) poll({SCAN_R});
    EXPECT_EQ(desk.log, (std::vector<std::string>{"reset", "reset"}));
}

// Each look of a wait is a call of its own: nothing of the poll after the
// waiting key happens until a look finds it up, and that look's keys are
// the ones the rest of the poll reads.
TEST_F(InputPollTest, WaitForAReleaseIsKeptFromLookToLookAndTheLookThatEndsItGoesOnWithThePoll) {
    HeldKeys held;
    held.scan_codes.set(SCAN_F7);
    held.scan_codes.set(SCAN_1);
    held.scan_codes.set(SCAN_S);
    for (int look = 0; look < 3; ++look) {
        // Calls poll_hot_keys directly instead of going through poll, so that the state between
        // looks can be checked: the awaited key stays F7, and neither the held 1 nor S has had any
        // effect yet.
        EXPECT_EQ(poll_hot_keys(held, DESK_ACTIONS), PollStep::AwaitingRelease);
        EXPECT_EQ(awaited_scan_code(), SCAN_F7);
    }
    EXPECT_TRUE(desk.log.empty());
    EXPECT_EQ(mem[SYSTEM_BYTE], 0xFF);
    // F7 and S let go, 1 still held, Esc now down: the wait ends and the poll
    // goes on with these keys, without looking for the quit key again.
    held = HeldKeys{};
    held.scan_codes.set(SCAN_1);
    held.scan_codes.set(SCAN_ESC);
    EXPECT_EQ(poll_hot_keys(held, DESK_ACTIONS), PollStep::Done);
    EXPECT_EQ(awaited_scan_code(), NO_SCAN_CODE);
    // No screenshot follows, because S was down only in the earlier looks and is up in the one
    // that ended the wait.
    EXPECT_EQ(desk.log, std::vector<std::string>{"statesave"});
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x08, 0x00);
    // The next look starts a poll of its own.
    EXPECT_EQ(poll_hot_keys(held, DESK_ACTIONS), PollStep::Quit);
}

}  // namespace
}  // namespace hot_keys_test
