// The pads as the input poll sees them: the core's key map keeps the board's
// inputs and takes every hot key away, so that no button, nor any chord of
// them, stops a frontend frame waiting for a release or acts on the emulator.
#include <gtest/gtest.h>
#include <libretro.h>

#include "cpu/state.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/keyboard_keys.hpp"
#include "machine/keys.hpp"
#include "tools/libretro/pad_input.hpp"

namespace pad_input_test {
namespace {

using libretro_core::PadButtons;

constexpr PadButtons EVERY_BUTTON = 0xFFFF;

class PadPoll : public ::testing::Test {
protected:
    void SetUp() override {
        frame_loop_reset();
        key_map = libretro_core::board_inputs_of(DEFAULT_KEY_MAP);
    }
    void TearDown() override {
        key_map_reset();
        libretro_core::hold_pads(0, 0);
    }
};

TEST_F(PadPoll, EveryButtonOfBothPadsHeldActsOnNoHotKey) {
    frame_skip = 3;
    libretro_core::hold_pads(EVERY_BUTTON, EVERY_BUTTON);
    EXPECT_TRUE(poll_input(libretro_core::PAD_POLL_IO));
    EXPECT_EQ(frame_skip, 3);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(layer_enabled);
    // Every board input is held: keys 1-4, both sets of controls, the switch.
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x1B, 0);
    EXPECT_EQ(mem[CONTROL_BYTE_1] & 0x3F, 0);
    EXPECT_EQ(mem[CONTROL_BYTE_2] & 0x3F, 0);
    EXPECT_EQ(mem[SWITCH_BYTE_3] & 0x0F, 0);
}

TEST_F(PadPoll, NothingHeldHoldsNoInput) {
    libretro_core::hold_pads(EVERY_BUTTON, EVERY_BUTTON);
    poll_input(libretro_core::PAD_POLL_IO);
    libretro_core::hold_pads(0, 0);
    poll_input(libretro_core::PAD_POLL_IO);
    EXPECT_EQ(mem[SYSTEM_BYTE] & 0x1B, 0x1B);
    EXPECT_EQ(mem[CONTROL_BYTE_1] & 0x3F, 0x3F);
    EXPECT_EQ(mem[CONTROL_BYTE_2] & 0x3F, 0x3F);
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xFF);
}

TEST(BoardInputs, KeepTheBoardsKeysOfTheMapGivenAndNoHotKey) {
    KeyMap map = DEFAULT_KEY_MAP;
    map[index_of(MappedInput::Key1)] = KeyChord{NO_SCAN_CODE, SCAN_F5};
    const KeyMap board = libretro_core::board_inputs_of(map);
    for (std::size_t i = 0; i < MAPPED_INPUT_COUNT; ++i) {
        const bool hot = i >= index_of(MappedInput::Quit);
        EXPECT_EQ(board[i], hot ? KeyChord{} : map[i]) << "entry " << i;
    }
}

TEST(FirstPad, HoldsAltAndCtrlOnBAndA) {
    using libretro_core::pad_bit;
    EXPECT_TRUE(libretro_core::first_pad_holds(pad_bit(RETRO_DEVICE_ID_JOYPAD_B), SCAN_ALT));
    EXPECT_TRUE(libretro_core::first_pad_holds(pad_bit(RETRO_DEVICE_ID_JOYPAD_A), SCAN_CTRL));
    EXPECT_FALSE(libretro_core::first_pad_holds(EVERY_BUTTON, SCAN_ESC));
    EXPECT_FALSE(libretro_core::first_pad_holds(EVERY_BUTTON, SCAN_F1));
}

}  // namespace
}  // namespace pad_input_test
