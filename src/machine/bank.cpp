#include "machine/bank.hpp"

#include <cstring>

#include "cpu/state.hpp"
#include "machine/counters.hpp"

namespace torvex {

std::array<const uint8_t*, BANK_COUNT> bank_table{};
uint32_t current_bank = NO_BANK;
int32_t bank_switch_count = 0;

void bank_reset() {
    bank_table.fill(nullptr);
    current_bank = NO_BANK;
    bank_switch_count = 0;
}

bool bank_store_copies(uint32_t bank) {
    // The board has twelve banks; any other number selects nothing, and
    // without a mapped ROM set there is nothing to copy.
    return bank != current_bank && bank < BANK_COUNT && bank_table[bank] != nullptr;
}

void bank_write_hook(uint32_t address) {
    if (address != BANK_REGISTER) {
        return;
    }
    const uint32_t bank = mem[BANK_REGISTER];
    if (!bank_store_copies(bank)) {
        return;
    }
    current_bank = bank;
    count_up(bank_switch_count);
    std::memcpy(&mem[BANK_WINDOW], bank_table[bank], BANK_SIZE);
}

}  // namespace torvex
