// The pads as the board's input: each button holds its one input of the
// board, and no button, nor any chord of them, acts on the emulator or
// stops a frontend frame waiting for a release.
#include <gtest/gtest.h>
#include <libretro.h>

#include <string>

#include "cpu/state.hpp"
#include "frontends/libretro/pad_input.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "support/case_names.hpp"

namespace pad_input_test {
namespace {

using namespace torvex;

using libretro_core::PadButtons;
using libretro_core::pad_bit;
using test_support::PrintTo;

// Sixteen bits, as many as the joypad ids, which run from B (0) to R3 (15).
constexpr PadButtons EVERY_BUTTON = 0xFFFF;

// What the pads hold outlives a test, so both are released afterwards, and the frame loop starts
// each test from its reset state.
class PadPoll : public ::testing::Test {
protected:
    void SetUp() override { frame_loop_reset(); }
    void TearDown() override { libretro_core::hold_pads(0, 0); }
};

TEST_F(PadPoll, EveryButtonOfBothPadsHeldActsOnNoHotKey) {
    // The test sets this value itself, so a hot key that altered the frame skip would show as
    // another number below.
    frame_skip = 3;
    libretro_core::hold_pads(EVERY_BUTTON, EVERY_BUTTON);
    libretro_core::poll_pads();
    EXPECT_EQ(frame_skip, 3);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(layer_enabled);
    // Every board input is held: keys 1-4, both sets of controls, the switch.
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x1B, 0);
    // A held input reads as a zero bit. The mask 0x3F takes six bits: four directions and two
    // buttons.
    EXPECT_EQ(mem[CONTROL_BYTE_1] & 0x3F, 0);
    EXPECT_EQ(mem[CONTROL_BYTE_2] & 0x3F, 0);
    EXPECT_EQ(mem[SWITCH_BYTE_3] & 0x0F, 0);
}

TEST_F(PadPoll, NothingHeldHoldsNoInput) {
    // Everything is held first, so the ones checked below show that a release brings the bits
    // back, not just that they were never cleared.
    libretro_core::hold_pads(EVERY_BUTTON, EVERY_BUTTON);
    libretro_core::poll_pads();
    libretro_core::hold_pads(0, 0);
    libretro_core::poll_pads();
    // 0x1B is binary 11011: bits 0, 1, 3 and 4. Comparing with the whole mask asks that each of
    // them be set.
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x1B, 0x1B);
    EXPECT_EQ(mem[CONTROL_BYTE_1] & 0x3F, 0x3F);
    EXPECT_EQ(mem[CONTROL_BYTE_2] & 0x3F, 0x3F);
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xFF);
}

struct PadButtonCase {
    const char* name;
    unsigned button;
    // The input the button holds on the first pad, and on the second; none
    // for a button that holds nothing there.
    void (*first)(BoardInput& input);
    void (*second)(BoardInput& input);
};

void nothing(BoardInput&) {}

// All sixteen joypad ids have a row. The keys and the switch answer to the first pad alone, so
// those rows expect the second pad to change nothing.
constexpr PadButtonCase PAD_BUTTONS[] = {
    {"UpIsUp", RETRO_DEVICE_ID_JOYPAD_UP, [](BoardInput& i) { i.controls_1.up = true; },
     [](BoardInput& i) { i.controls_2.up = true; }},
    {"DownIsDown", RETRO_DEVICE_ID_JOYPAD_DOWN, [](BoardInput& i) { i.controls_1.down = true; },
     [](BoardInput& i) { i.controls_2.down = true; }},
    {"LeftIsLeft", RETRO_DEVICE_ID_JOYPAD_LEFT, [](BoardInput& i) { i.controls_1.left = true; },
     [](BoardInput& i) { i.controls_2.left = true; }},
    {"RightIsRight", RETRO_DEVICE_ID_JOYPAD_RIGHT, [](BoardInput& i) { i.controls_1.right = true; },
     [](BoardInput& i) { i.controls_2.right = true; }},
    {"BIsButton1", RETRO_DEVICE_ID_JOYPAD_B, [](BoardInput& i) { i.controls_1.button1 = true; },
     [](BoardInput& i) { i.controls_2.button1 = true; }},
    {"AIsButton2", RETRO_DEVICE_ID_JOYPAD_A, [](BoardInput& i) { i.controls_1.button2 = true; },
     [](BoardInput& i) { i.controls_2.button2 = true; }},
    {"StartIsKey1", RETRO_DEVICE_ID_JOYPAD_START, [](BoardInput& i) { i.key1 = true; }, nothing},
    {"LIsKey2", RETRO_DEVICE_ID_JOYPAD_L, [](BoardInput& i) { i.key2 = true; }, nothing},
    {"SelectIsKey3", RETRO_DEVICE_ID_JOYPAD_SELECT, [](BoardInput& i) { i.key3 = true; }, nothing},
    {"RIsKey4", RETRO_DEVICE_ID_JOYPAD_R, [](BoardInput& i) { i.key4 = true; }, nothing},
    {"XIsTheSwitch", RETRO_DEVICE_ID_JOYPAD_X, [](BoardInput& i) { i.switch_down = true; }, nothing},
    {"L2IsNothing", RETRO_DEVICE_ID_JOYPAD_L2, nothing, nothing},
    {"YIsNothing", RETRO_DEVICE_ID_JOYPAD_Y, nothing, nothing},
    {"R2IsNothing", RETRO_DEVICE_ID_JOYPAD_R2, nothing, nothing},
    {"L3IsNothing", RETRO_DEVICE_ID_JOYPAD_L3, nothing, nothing},
    {"R3IsNothing", RETRO_DEVICE_ID_JOYPAD_R3, nothing, nothing},
};

class PadButtonTest : public ::testing::TestWithParam<PadButtonCase> {};

// Each expected input starts as a default BoardInput with at most one member set by the case.
// Comparing it whole also fails a button that moves a second input. The other pad is kept empty,
// so a mix-up of the two pads shows.
TEST_P(PadButtonTest, HoldsItsOneInputOfTheBoardOnEitherPad) {
    const PadButtonCase& c = GetParam();
    BoardInput first, second;
    c.first(first);
    c.second(second);
    EXPECT_EQ(libretro_core::board_input_of_pads(pad_bit(c.button), 0), first);
    EXPECT_EQ(libretro_core::board_input_of_pads(0, pad_bit(c.button)), second);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, PadButtonTest, ::testing::ValuesIn(PAD_BUTTONS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pad_input_test
