// The banked ROM window at 0x6000-0x7FFF and its bank register at 0x7000.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/store_hook.hpp"

namespace torvex {

constexpr uint32_t BANK_WINDOW = 0x6000;
constexpr uint32_t BANK_SIZE = 0x2000;
constexpr uint32_t BANK_COUNT = 12;
constexpr uint32_t NO_BANK = 0xFFFFFFFF;

extern std::array<const uint8_t*, BANK_COUNT> bank_table;
extern uint32_t current_bank;
extern int32_t bank_switch_count;

// bank_write_hook (declared with the interpreter's store hook): a store of a
// new bank number to the bank register copies that bank into the window.

// Whether a store of BANK to the bank register copies a bank into the window.
bool bank_store_copies(uint32_t bank);

// No bank switched in yet, none counted, no ROM set mapped.
void bank_reset();

}  // namespace torvex
