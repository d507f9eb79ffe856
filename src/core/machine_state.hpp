// The whole machine in one record of bytes: the memory image with its guard
// byte, every register, the bank in the window and the frame loop's pass
// number and settings; everything that decides what the machine does next,
// and nothing of wall time: not the timer's ticks, nor the speed readout's
// counters (the bank switches, the passes run and drawn), which the readout
// starts again at moments of wall time and which decide nothing but the
// readout's text.
//
// The record, little-endian throughout:
//   header  "TORVEXMS", format version (u32), length of the whole record
//           (u32), CRC-32 of the ROM set's eighteen files (u32)
//   body    version 1: see machine_state.cpp
//   CRC-32 of everything before it (u32)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state_refusal.hpp"

namespace torvex {

constexpr uint32_t MACHINE_STATE_VERSION = 1;
constexpr std::size_t MACHINE_STATE_HEADER_BYTES = 20;
constexpr std::size_t MACHINE_STATE_BYTES = 65'589;

using MachineStateBytes = std::span<uint8_t, MACHINE_STATE_BYTES>;

// The CRC-32 of the ROM set the machine runs: set once the set is loaded.
void set_rom_set_crc(uint32_t crc);
uint32_t rom_set_crc();

// Writes the machine as it is now.
void save_machine_state(MachineStateBytes record);

// Checks the whole record first; only a good one replaces the machine.
StateRefusal load_machine_state(std::span<const uint8_t> record);

}  // namespace torvex
