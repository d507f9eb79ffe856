// The operand of an instruction that addresses memory: immediate, direct or
// extended address, or one of the indexed forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expression.hpp"

namespace asm6809 {

enum class OperandMode { None, Immediate, Address, Indexed };

// '<' before an address or offset asks for the short form (direct page,
// 8-bit offset), '>' for the long one (extended, 16-bit offset).
enum class SizeForce { None, Short, Long };

enum class IndexForm {
    Offset,            // n,R
    NoOffset,          // ,R
    PostIncrement1,    // ,R+
    PostIncrement2,    // ,R++
    PreDecrement1,     // ,-R
    PreDecrement2,     // ,--R
    AccumulatorA,      // A,R
    AccumulatorB,      // B,R
    AccumulatorD,      // D,R
    PcRelative,        // label,PCR: the offset is label minus the next address
    PcOffset,          // n,PC: n is the offset itself
    ExtendedIndirect,  // [address]
};

struct MemoryOperand {
    OperandMode mode = OperandMode::None;
    SizeForce force = SizeForce::None;
    Value value;  // the immediate value, the address, or the offset (PCR: the target)
    IndexForm form = IndexForm::Offset;
    uint8_t register_bits = 0;  // X, Y, U, S as postbyte bits 6-5
    bool indirect = false;
    std::string error;  // empty when the operand is well formed
};

MemoryOperand parse_memory_operand(std::string_view text, const EvalContext& context);

}  // namespace asm6809
