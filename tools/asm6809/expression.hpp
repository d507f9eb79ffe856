// Expressions of the operand field: numbers, character constants, labels,
// '*' for the current address, unary - ~ +, the binary operators
// * / + - << >> & ^ | (in rising order of looseness) and parentheses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace asm6809 {

// An evaluated expression. `number` is exact: a 32-bit value, signed or
// unsigned (-$80000000..$FFFFFFFF); a literal or a result beyond that is an
// error, never wrapped. `known`: the value is available (false in the first
// pass for a label that comes later). `early`: every label in it was defined
// above the current line, so both passes see the value here and may base an
// instruction's size on it.
struct Value {
    int64_t number = 0;
    bool known = true;
    bool early = true;
};

struct EvalContext {
    // The value of a label, or nothing when no such label exists (yet).
    std::function<std::optional<Value>(std::string_view name)> lookup;
    int32_t here = 0;          // the address of the current line
    bool final_pass = false;   // undefined labels are errors in the final pass
};

struct EvalResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

EvalResult evaluate(std::string_view text, const EvalContext& context);

// Range checks of an operand value, with the error text when it fails.
std::string check_range(const Value& value, int64_t low, int64_t high, std::string_view what);

}  // namespace asm6809
