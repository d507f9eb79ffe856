// The board's input as a value: each input clears its own bit of the input
// bytes while held and sets it again when released, and the bits no input
// carries keep what the image holds.
#include <gtest/gtest.h>

#include <string>

#include "cpu/state.hpp"
#include "machine/input_bytes.hpp"
#include "support/case_names.hpp"

namespace input_bytes_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// One input and the single bit it drives. The hold function sets one member of a BoardInput, so a
// table row can name any input without a switch over them.
struct InputBit {
    const char* name;
    void (*hold)(BoardInput& input);
    uint32_t address;
    uint8_t mask;
};

// The switch is not in this table because it clears several bits at once; it has a test of its own
// below.
constexpr InputBit INPUT_BITS[] = {
    {"Key1", [](BoardInput& i) { i.key1 = true; }, SYSTEM_BYTE, 0x08},
    {"Key2", [](BoardInput& i) { i.key2 = true; }, SYSTEM_BYTE, 0x10},
    {"Key3", [](BoardInput& i) { i.key3 = true; }, SYSTEM_BYTE, 0x01},
    {"Key4", [](BoardInput& i) { i.key4 = true; }, SYSTEM_BYTE, 0x02},
    {"FirstLeft", [](BoardInput& i) { i.controls_1.left = true; }, CONTROL_BYTE_1, 0x01},
    {"FirstRight", [](BoardInput& i) { i.controls_1.right = true; }, CONTROL_BYTE_1, 0x02},
    {"FirstUp", [](BoardInput& i) { i.controls_1.up = true; }, CONTROL_BYTE_1, 0x04},
    {"FirstDown", [](BoardInput& i) { i.controls_1.down = true; }, CONTROL_BYTE_1, 0x08},
    {"FirstButton1", [](BoardInput& i) { i.controls_1.button1 = true; }, CONTROL_BYTE_1, 0x10},
    {"FirstButton2", [](BoardInput& i) { i.controls_1.button2 = true; }, CONTROL_BYTE_1, 0x20},
    {"SecondLeft", [](BoardInput& i) { i.controls_2.left = true; }, CONTROL_BYTE_2, 0x01},
    {"SecondRight", [](BoardInput& i) { i.controls_2.right = true; }, CONTROL_BYTE_2, 0x02},
    {"SecondUp", [](BoardInput& i) { i.controls_2.up = true; }, CONTROL_BYTE_2, 0x04},
    {"SecondDown", [](BoardInput& i) { i.controls_2.down = true; }, CONTROL_BYTE_2, 0x08},
    {"SecondButton1", [](BoardInput& i) { i.controls_2.button1 = true; }, CONTROL_BYTE_2, 0x10},
    {"SecondButton2", [](BoardInput& i) { i.controls_2.button2 = true; }, CONTROL_BYTE_2, 0x20},
};

// The bits of each byte that some input carries.
uint8_t carried_bits(uint32_t address) {
    // Gathers the masks of the table rows for this address: the system byte gives 0x08 | 0x10 |
    // 0x01 | 0x02 = 0x1B, and each control byte gives 0x3F.
    uint8_t bits = 0;
    for (const InputBit& b : INPUT_BITS) bits |= b.address == address ? b.mask : 0;
    return bits;
}

class BoardInputBitTest : public ::testing::TestWithParam<InputBit> {
protected:
    void SetUp() override {
        // 0xA5 has ones and zeros among the bits that no input carries, so both forcing them to 1
        // and clearing them would show.
        for (uint32_t a : {SYSTEM_BYTE, CONTROL_BYTE_1, CONTROL_BYTE_2}) mem[a] = 0xA5;
    }
};

// All three bytes are checked, so an input that also touched another byte would fail. With Key1
// held the system byte is (0xA5 & ~0x1B) | (0x1B & ~0x08) = 0xA4 | 0x13 = 0xB7, and each control
// byte is 0x80 | 0x3F = 0xBF.
TEST_P(BoardInputBitTest, ClearsOnlyItsOwnBitWhileHeldAndSetsItWhenReleased) {
    const InputBit& b = GetParam();
    BoardInput input;
    b.hold(input);
    write_board_input(input);
    for (uint32_t a : {SYSTEM_BYTE, CONTROL_BYTE_1, CONTROL_BYTE_2}) {
        const uint8_t carried = carried_bits(a);
        const uint8_t cleared = a == b.address ? b.mask : 0;
        EXPECT_EQ(mem[a], (0xA5 & ~carried) | (carried & ~cleared)) << std::hex << a;
    }
    // A default BoardInput holds nothing, so writing it releases the input: the system byte
    // becomes 0xA4 | 0x1B = 0xBF.
    write_board_input(BoardInput{});
    EXPECT_EQ(mem[b.address], (0xA5 & ~carried_bits(b.address)) | carried_bits(b.address));
}

INSTANTIATE_TEST_SUITE_P(Inputs, BoardInputBitTest, ::testing::ValuesIn(INPUT_BITS),
                         [](const auto& info) { return std::string(info.param.name); });

// The two directions differ. Down clears the low four bits and keeps the high ones, 0x25 to 0x20;
// up replaces the whole byte with 0xFF, so the earlier high bits do not come back.
TEST(BoardInputSwitch, ClearsTheLowBitsOfTheSwitchByteWhileDownAndWritesAllOnesWhenUp) {
    mem[SWITCH_BYTE_3] = 0x25;
    BoardInput input;
    input.switch_down = true;
    write_board_input(input);
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0x20);
    write_board_input(BoardInput{});
    EXPECT_EQ(mem[SWITCH_BYTE_3], 0xFF);
}

}  // namespace
}  // namespace input_bytes_test
