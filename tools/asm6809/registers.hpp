// The register names of the operand field and what they encode to.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace asm6809 {

// X, Y, U, S as the register bits (6-5) of an indexed postbyte.
std::optional<uint8_t> index_register_bits(std::string_view name);

struct TransferRegister {
    uint8_t code;  // the nibble of a TFR/EXG postbyte
    bool wide;     // 16-bit register
};
std::optional<TransferRegister> transfer_register(std::string_view name);

// A name of a PSHS/PULS/PSHU/PULU list: its mask bits, and for U and S the
// stack pointer it names (0 for the others).
struct StackRegister {
    uint8_t mask;
    char stack_pointer;
};
std::optional<StackRegister> stack_register(std::string_view name);

}  // namespace asm6809
