// The board's input bytes in the memory image, all active low.
#pragma once

#include <cstdint>

#include "machine/board_input.hpp"

namespace torvex {

constexpr uint32_t SYSTEM_BYTE = 0x0010;
constexpr uint32_t CONTROL_BYTE_1 = 0x0011;
constexpr uint32_t CONTROL_BYTE_2 = 0x0012;
constexpr uint32_t SWITCH_BYTE_1 = 0x0014;
constexpr uint32_t SWITCH_BYTE_2 = 0x0015;
constexpr uint32_t SWITCH_BYTE_3 = 0x0016;

// The switch bytes as the board starts.
void write_start_switches();

// Switch byte 0x0016: 0xFF while the switch key is up; its low four bits
// cleared while it is down.
void write_switch_byte(bool switch_key_down);

// The input bytes of a poll in which no key is down and no joystick moves.
void write_released_inputs();

// The input poll of a run without keys or joystick: writes the released
// input bytes and never asks the frame loop to stop.
bool poll_nothing_held();

// The system byte and both control bytes from the keys and the controls;
// the bits they do not carry keep what the image holds. The switch byte is
// apart: a poll that acts on hot keys writes it before them and these
// after them.
void write_control_bytes(const BoardInput& input);

// Every input byte the board reads from INPUT: the switch byte, the system
// byte and both control bytes.
void write_board_input(const BoardInput& input);

}  // namespace torvex
