/*
 * Puts the inputs into the memory image, where a held input is a 0 bit. An InputState is spread
 * bit by bit over the system byte and the two control bytes, while the switch bytes are written
 * whole or masked.
 */
#include "machine/input_bytes.hpp"

#include "cpu/state.hpp"

namespace {

// Clears the bit while held, sets it otherwise.
void write_bit(uint32_t address, int bit, bool held) {
    // Bit 3 gives the mask 0x08: held turns 0xFF into 0xF7, released turns it back.
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    mem[address] = held ? static_cast<uint8_t>(mem[address] & ~mask) : static_cast<uint8_t>(mem[address] | mask);
}

}  // namespace

void write_start_switches() {
    mem[SWITCH_BYTE_1] = 0xCF;
    mem[SWITCH_BYTE_2] = 0x3F;
    mem[SWITCH_BYTE_3] = 0x20;
}

// The first write with the key up replaces the start value 0x20 by 0xFF; from there a press gives
// 0xF0.
void write_switch_byte(bool switch_key_down) {
    mem[SWITCH_BYTE_3] = switch_key_down ? static_cast<uint8_t>(mem[SWITCH_BYTE_3] & 0xF0) : 0xFF;
}

// Both control bytes share one layout, with left in bit 0 and right in bit 1.
void write_control_bytes(const InputState& input) {
    write_bit(SYSTEM_BYTE, 3, input.key1);
    write_bit(SYSTEM_BYTE, 4, input.key2);
    write_bit(SYSTEM_BYTE, 0, input.key3);
    write_bit(SYSTEM_BYTE, 1, input.key4);
    write_bit(CONTROL_BYTE_1, 1, input.right);
    write_bit(CONTROL_BYTE_1, 0, input.left);
    write_bit(CONTROL_BYTE_1, 2, input.up);
    write_bit(CONTROL_BYTE_1, 3, input.down);
    write_bit(CONTROL_BYTE_1, 4, input.alt);
    write_bit(CONTROL_BYTE_1, 5, input.ctrl);
    write_bit(CONTROL_BYTE_2, 1, input.joy_right);
    write_bit(CONTROL_BYTE_2, 0, input.joy_left);
    write_bit(CONTROL_BYTE_2, 2, input.joy_up);
    write_bit(CONTROL_BYTE_2, 3, input.joy_down);
    write_bit(CONTROL_BYTE_2, 4, input.joy_button1);
    write_bit(CONTROL_BYTE_2, 5, input.joy_button2);
}

// A default InputState holds nothing, so each bit it carries is set.
void write_released_inputs() {
    write_switch_byte(false);
    write_control_bytes(InputState{});
}

bool poll_nothing_held() {
    write_released_inputs();
    return true;
}
