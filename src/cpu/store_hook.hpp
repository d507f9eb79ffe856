// The one store the interpreter reports: STA and STB to the bank register.
// The routine is the board's, defined by the machine.
#pragma once

#include <cstdint>

namespace torvex {

constexpr uint32_t BANK_REGISTER = 0x7000;

// Run by STA and STB after their store to BANK_REGISTER, with that address.
void bank_write_hook(uint32_t address);

}  // namespace torvex
