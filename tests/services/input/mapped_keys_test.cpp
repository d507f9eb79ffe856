// The hot keys' poll with keys of the user's choice: a key given to an input
// does all that the input's own key did, and that key no longer does it; a
// combination acts only with its held key; Alt and Ctrl are asked of the
// modifiers, never as keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/key_map.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"

namespace mapped_keys_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

constexpr uint16_t RESET_VECTOR_TARGET = 0x8123, PC_BEFORE = 0x1234;
// None of the frame-skip keys' own values, so that each of them shows.
constexpr int32_t FRAME_SKIP_BEFORE = 7;

// What the stand-in keyboard holds, the modifiers among the scan codes; a
// wait for a release lets go of everything.
std::set<uint8_t> held;
// The names of the actions called, in the order of the calls.
std::vector<std::string> done;
// How many looks answered AwaitingRelease before the poll came to its end.
int waits = 0;

// The scan codes of Alt and Ctrl are always set, so that a poll that read
// them as keys would see both held: they are the modifiers' to say.
HeldKeys stand_in_keys() {
    HeldKeys keys;
    for (uint8_t code : held) keys.scan_codes.set(code);
    keys.scan_codes.set(SCAN_ALT);
    keys.scan_codes.set(SCAN_CTRL);
    // The flags follow the held set while both scan code bits stay on: with only Ctrl held, ctrl
    // is true and alt false, though both bits are set.
    keys.alt = held.count(SCAN_ALT) != 0;
    keys.ctrl = held.count(SCAN_CTRL) != 0;
    return keys;
}

// The actions are matched to their fields by position, and each leaves its own word, so two in the
// wrong order would show in done.
const HotKeyActions STAND_IN{[] { done.emplace_back("save"); },
                             [] { done.emplace_back("load"); },
                             [] { done.emplace_back("screenshot"); },
                             [] { done.emplace_back("statesave"); },
                             [] { done.emplace_back("stateload"); },
                             [] { done.emplace_back("slotdown"); },
                             [] { done.emplace_back("slotup"); },
                             [](bool held) {
                                 // This held is the action's own argument and hides the set of the
                                 // same name. A call with false leaves no trace, so done tells
                                 // only of a rewind that is held.
                                 if (held) done.emplace_back("rewind");
                             },
                             [] { done.emplace_back("debug"); },
                             [] { done.emplace_back("fullscreen"); },
                             [] { done.emplace_back("reset"); },
                             [] { done.emplace_back("video"); }};

// All that one poll leaves behind.
struct Outcome {
    // False when the poll ended in a step other than Done, as with the quit key.
    bool go_on;
    int32_t frame_skip;
    bool paused, layer_enabled, fast_forward;
    uint8_t system, control_1, switch_3;
    uint16_t pc;
    int waits;
    std::vector<std::string> done;

    // A new field joins the comparison by itself, but operator<< and the list returned by
    // poll_holding have to be extended by hand.
    bool operator==(const Outcome&) const = default;
};

// Lets a failed comparison print both outcomes in words. The bytes go through int because a
// uint8_t would print as a character, and std::dec ends the hexadecimal before the waits are
// counted.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << "go on " << o.go_on << ", skip " << o.frame_skip << ", paused " << o.paused << ", layer "
       << o.layer_enabled << ", fast-forward " << o.fast_forward << std::hex << ", bytes " << int{o.system} << " "
       << int{o.control_1} << " " << int{o.switch_3} << ", pc " << o.pc << std::dec << ", waits " << o.waits
       << ", done";
    for (const std::string& d : o.done) os << " " << d;
    return os;
}

// One poll from the same start, the keys given held.
Outcome poll_holding(const std::set<uint8_t>& keys) {
    // The resets come first, so that they cannot overwrite the start values set below.
    frame_loop_reset();
    hot_keys_reset();
    frame_skip = FRAME_SKIP_BEFORE;
    write_start_switches();
    mem[SYSTEM_BYTE] = mem[CONTROL_BYTE_1] = 0x00;
    cpu.pc.v = PC_BEFORE;
    held = keys;
    done.clear();
    waits = 0;
    PollStep step = poll_hot_keys(stand_in_keys(), STAND_IN);
    // The first look sees the keys and each later one an empty keyboard, so an input acted on at
    // its release gives waits 1 and one acted on at once gives 0. The loop relies on a poll with
    // nothing held to finish the wait.
    while (step == PollStep::AwaitingRelease) {
        ++waits;
        held.clear();
        step = poll_hot_keys(stand_in_keys(), STAND_IN);
    }
    const bool go_on = step == PollStep::Done;
    // The values follow the order of Outcome's fields; several neighbours share a type, so a swap
    // would still compile.
    return {go_on, frame_skip, paused, layer_enabled, fast_forward_held(), mem[SYSTEM_BYTE], mem[CONTROL_BYTE_1],
            mem[SWITCH_BYTE_3], cpu.pc.v, waits, done};
}

// A chord without a held key gives one code, {NO_SCAN_CODE, SCAN_Q} becoming {0x10}; with Ctrl as
// its held key the set has both.
std::set<uint8_t> keys_of(const KeyChord& chord) {
    std::set<uint8_t> keys{chord.key};
    if (chord.held != NO_SCAN_CODE) keys.insert(chord.held);
    return keys;
}

class MappedKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        cpu_init();
        // Written after cpu_init, so that the initialisation cannot undo it. A program counter
        // loaded from here reads 0x8123 instead of 0x1234.
        write_word(0xFFFE, RESET_VECTOR_TARGET);
        key_map_reset();
    }
    // The map outlives the test, so a changed key would otherwise reach the tests that follow.
    void TearDown() override { key_map_reset(); }
};

struct MappedCase {
    const char* name;
    MappedInput input;
    KeyChord chord;
};

class MappedInputTest : public MappedKeysTest, public ::testing::WithParamInterface<MappedCase> {};

TEST_P(MappedInputTest, NewKeyDoesWhatTheOldOneDidAndTheOldOneNoLonger) {
    const MappedCase& c = GetParam();
    // Taken from the default map, which is also the one in force until the change below.
    const std::set<uint8_t> old_keys = keys_of(DEFAULT_KEY_MAP[index_of(c.input)]);
    const Outcome by_old_keys = poll_holding(old_keys);
    // If the old keys left the same outcome as no keys, the comparison after the change could pass
    // without the input doing anything.
    ASSERT_NE(by_old_keys, poll_holding({})) << "the old key did nothing to see";
    key_map[index_of(c.input)] = c.chord;
    // The whole outcome must match, the number of waits included, so an input that acted on
    // release still does so with its new key.
    EXPECT_EQ(poll_holding(keys_of(c.chord)), by_old_keys);
    // Only a different outcome is asked for, not an empty one, since the old keys may still serve
    // another input.
    EXPECT_NE(poll_holding(old_keys), by_old_keys);
}

constexpr uint8_t SCAN_Q = 0x10, SCAN_W = 0x11, SCAN_E = 0x12, SCAN_Y = 0x15, SCAN_U = 0x16, SCAN_I = 0x17;
constexpr uint8_t SCAN_O = 0x18, SCAN_A = 0x1E, SCAN_D = 0x20, SCAN_F = 0x21, SCAN_G = 0x22, SCAN_H = 0x23;
constexpr uint8_t SCAN_J = 0x24, SCAN_K = 0x25, SCAN_L = 0x26, SCAN_Z = 0x2C, SCAN_X = 0x2D, SCAN_C = 0x2E;
constexpr uint8_t SCAN_B = 0x30, SCAN_M = 0x32, SCAN_SPACE = 0x39;
constexpr uint8_t SCAN_LSHIFT = 0x2A, SCAN_PAD_8 = 0xC8, SCAN_ENTER = 0x1C;

using enum MappedInput;

// Each case changes one entry of a fresh default map, which is why SCAN_X can serve both Down and
// Screenshot. Pause on Ctrl is the sharpest case: stand_in_keys always sets Ctrl's scan code, so
// the release can only be seen through the ctrl flag, and a poll reading the code would wait for
// ever.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MappedInputTest,
    ::testing::Values(MappedCase{"Key1", Key1, {NO_SCAN_CODE, SCAN_Q}},
                      MappedCase{"Key2", Key2, {NO_SCAN_CODE, SCAN_W}},
                      MappedCase{"Key3", Key3, {NO_SCAN_CODE, SCAN_E}},
                      MappedCase{"Key4", Key4, {NO_SCAN_CODE, SCAN_Y}},
                      MappedCase{"Left", Left, {NO_SCAN_CODE, SCAN_A}},
                      MappedCase{"Right", Right, {NO_SCAN_CODE, SCAN_D}},
                      MappedCase{"UpToTheKeypadsEight", Up, {NO_SCAN_CODE, SCAN_PAD_8}},
                      MappedCase{"Down", Down, {NO_SCAN_CODE, SCAN_X}},
                      MappedCase{"Button1", Button1, {NO_SCAN_CODE, SCAN_Z}},
                      MappedCase{"Button2", Button2, {NO_SCAN_CODE, SCAN_B}},
                      MappedCase{"Switch", Switch, {NO_SCAN_CODE, SCAN_U}},
                      MappedCase{"QuitWithCtrl", Quit, {SCAN_CTRL, SCAN_Q}},
                      MappedCase{"Faster", Faster, {NO_SCAN_CODE, SCAN_I}},
                      MappedCase{"Slower", Slower, {NO_SCAN_CODE, SCAN_O}},
                      MappedCase{"Skip1", Skip1, {NO_SCAN_CODE, SCAN_F}},
                      MappedCase{"Skip3", Skip3, {NO_SCAN_CODE, SCAN_G}},
                      MappedCase{"Skip5", Skip5, {NO_SCAN_CODE, SCAN_H}},
                      MappedCase{"Skip9", Skip9, {NO_SCAN_CODE, SCAN_J}},
                      MappedCase{"PauseToCtrlWaitingForItsRelease", Pause, {NO_SCAN_CODE, SCAN_CTRL}},
                      MappedCase{"Reset", Reset, {NO_SCAN_CODE, SCAN_K}},
                      MappedCase{"BackgroundToAnotherCombination", Background, {SCAN_LSHIFT, SCAN_B}},
                      MappedCase{"BackgroundToOneKey", Background, {NO_SCAN_CODE, SCAN_SPACE}},
                      MappedCase{"Save", Save, {NO_SCAN_CODE, SCAN_L}},
                      MappedCase{"Load", Load, {NO_SCAN_CODE, SCAN_C}},
                      MappedCase{"Screenshot", Screenshot, {NO_SCAN_CODE, SCAN_X}},
                      MappedCase{"DebuggerStop", Debug, {NO_SCAN_CODE, SCAN_M}},
                      MappedCase{"FastForward", FastForward, {NO_SCAN_CODE, SCAN_SPACE}},
                      MappedCase{"FrameAdvance", Advance, {NO_SCAN_CODE, SCAN_A}},
                      MappedCase{"FullScreen", FullScreen, {NO_SCAN_CODE, SCAN_ENTER}},
                      MappedCase{"Video", Video, {NO_SCAN_CODE, SCAN_W}}),
    [](const auto& info) { return std::string(info.param.name); });

// The outcome with nothing held is taken after the change, so all the polls compared run under the
// same map. Either key alone must match it in full.
TEST_F(MappedKeysTest, CombinationActsOnlyWithItsHeldKey) {
    key_map[index_of(Save)] = {SCAN_LSHIFT, SCAN_B};
    const Outcome nothing = poll_holding({});
    EXPECT_EQ(poll_holding({SCAN_B}), nothing);
    EXPECT_EQ(poll_holding({SCAN_LSHIFT}), nothing);
    EXPECT_EQ(poll_holding({SCAN_LSHIFT, SCAN_B}).done, std::vector<std::string>{"save"});
}

// The frame skip expected is 7, the start value, when the step is held back, and 8 after one step
// of Faster.
struct AltStepCase {
    const char* name;
    KeyChord faster;
    std::set<uint8_t> held;
    int32_t frame_skip;
};

class FrameSkipStepWithAltTest : public MappedKeysTest, public ::testing::WithParamInterface<AltStepCase> {};

// A step of the frame skip stays still while Alt is held, unless its own
// keys hold Alt.
TEST_P(FrameSkipStepWithAltTest, StepsOnlyWhenAltIsItsOwn) {
    key_map[index_of(Faster)] = GetParam().faster;
    EXPECT_EQ(poll_holding(GetParam().held).frame_skip, GetParam().frame_skip);
}

// The same M with Alt gives 7 when its chord is M alone and 8 when the chord names Alt as its held
// key. Ctrl holds nothing back, and Alt as the key itself counts as the input's own.
INSTANTIATE_TEST_SUITE_P(
    Steps, FrameSkipStepWithAltTest,
    ::testing::Values(AltStepCase{"OtherKeyWithAltStaysStill", {NO_SCAN_CODE, SCAN_M}, {SCAN_M, SCAN_ALT}, 7},
                      AltStepCase{"OtherKeyWithCtrlSteps", {NO_SCAN_CODE, SCAN_M}, {SCAN_M, SCAN_CTRL}, 8},
                      AltStepCase{"CombinationWithAltSteps", {SCAN_ALT, SCAN_M}, {SCAN_M, SCAN_ALT}, 8},
                      AltStepCase{"AltItselfSteps", {NO_SCAN_CODE, SCAN_ALT}, {SCAN_ALT}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mapped_keys_test
