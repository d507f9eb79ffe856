// Turns one instruction line into its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expression.hpp"
#include "instructions.hpp"

namespace asm6809 {

struct EncodeContext {
    const EvalContext& eval;
    int32_t address;      // where the instruction starts
    uint8_t direct_page;  // the page SETDP announced
    bool allow_unimplemented;
};

struct Encoding {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success
};

Encoding encode_instruction(const Mnemonic& mnemonic, std::string_view operand, const EncodeContext& context);

}  // namespace asm6809
