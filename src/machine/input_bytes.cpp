/*
 * Turns a BoardInput into the board's active-low input bytes in mem. write_board_input does a
 * whole poll, the switch byte first, then the system and control bytes bit by bit through
 * write_bit, which leaves neighbouring bits alone. A released poll is a BoardInput with its
 * defaults.
 */
#include "machine/input_bytes.hpp"

#include "cpu/state.hpp"

namespace torvex {

namespace {

// Clears the bit while held, sets it otherwise.
void write_bit(uint32_t address, int bit, bool held) {
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    mem[address] = held ? static_cast<uint8_t>(mem[address] & ~mask) : static_cast<uint8_t>(mem[address] | mask);
}

void write_controls(uint32_t address, const BoardControls& controls) {
    write_bit(address, 1, controls.right);
    write_bit(address, 0, controls.left);
    write_bit(address, 2, controls.up);
    write_bit(address, 3, controls.down);
    write_bit(address, 4, controls.button1);
    write_bit(address, 5, controls.button2);
}

}  // namespace

void write_start_switches() {
    mem[SWITCH_BYTE_1] = 0xCF;
    mem[SWITCH_BYTE_2] = 0x3F;
    mem[SWITCH_BYTE_3] = 0x20;
}

void write_switch_byte(bool switch_key_down) {
    // While the key is down the high four bits stay as they were: the start value 0x20 stays 0x20,
    // and 0xFF becomes 0xF0 until the release writes 0xFF again.
    mem[SWITCH_BYTE_3] = switch_key_down ? static_cast<uint8_t>(mem[SWITCH_BYTE_3] & 0xF0) : 0xFF;
}

void write_control_bytes(const BoardInput& input) {
    write_bit(SYSTEM_BYTE, 3, input.key1);
    write_bit(SYSTEM_BYTE, 4, input.key2);
    write_bit(SYSTEM_BYTE, 0, input.key3);
    write_bit(SYSTEM_BYTE, 1, input.key4);
    write_controls(CONTROL_BYTE_1, input.controls_1);
    write_controls(CONTROL_BYTE_2, input.controls_2);
}

void write_board_input(const BoardInput& input) {
    write_switch_byte(input.switch_down);
    write_control_bytes(input);
}

void write_released_inputs() { write_board_input(BoardInput{}); }

bool poll_nothing_held() {
    write_released_inputs();
    return true;
}

}  // namespace torvex
