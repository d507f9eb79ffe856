/*
 * Turns the text of a memory operand into a MemoryOperand. The first character picks out immediate
 * and bracketed operands; after that, the number of commas outside nested brackets separates a
 * single address from an indexed form, whose two halves go to parse_indexed(). Expressions reach
 * evaluate() through take_value(), with a leading '<' or '>' removed first except after '#'.
 * Problems are recorded in the error field while other fields may already be filled, so error has
 * to be checked before they are used.
 */
#include "operand.hpp"

#include <array>
#include <optional>

#include "registers.hpp"
#include "text.hpp"

namespace asm6809 {

namespace {

struct Accumulator {
    std::string_view name;
    IndexForm form;
};
constexpr std::array<Accumulator, 3> ACCUMULATORS = {{
    {"A", IndexForm::AccumulatorA}, {"B", IndexForm::AccumulatorB}, {"D", IndexForm::AccumulatorD}}};

// The forms ",R" with its increments and decrements, by the number of
// leading '-' and trailing '+'.
constexpr std::array<IndexForm, 3> DECREMENT_FORMS = {IndexForm::NoOffset, IndexForm::PreDecrement1, IndexForm::PreDecrement2};
// Index 0 is NoOffset in both arrays, which lets plain ",R" share the lookup; the limit of two
// signs in parse_indexed() keeps the index in range.
constexpr std::array<IndexForm, 3> INCREMENT_FORMS = {IndexForm::NoOffset, IndexForm::PostIncrement1, IndexForm::PostIncrement2};

// Leaves force as it was when there is no sign. One sign at most is removed, so "<$20" gives Short
// and "$20", and a second sign would stay in the expression.
std::string_view take_force(std::string_view text, SizeForce& force) {
    text = trim(text);
    if (!text.empty() && (text.front() == '<' || text.front() == '>')) {
        force = text.front() == '<' ? SizeForce::Short : SizeForce::Long;
        text.remove_prefix(1);
    }
    return text;
}

// Stores the value even when evaluation fails, and writes error only on failure, so a success does
// not clear an earlier error.
void take_value(MemoryOperand& operand, std::string_view text, const EvalContext& context) {
    const EvalResult result = evaluate(text, context);
    operand.value = result.value;
    if (!result.ok()) operand.error = result.error;
}

// "left,right" of an indexed operand.
void parse_indexed(MemoryOperand& operand, std::string_view left, std::string_view right, const EvalContext& context) {
    operand.mode = OperandMode::Indexed;
    std::string base = to_upper(right);
    // Signs are counted from both ends until the bare name is left: "--X" gives two decrements and
    // "X". "-X+" gives one of each, which is rejected below.
    std::size_t decrements = 0, increments = 0;
    while (decrements < base.size() && base[decrements] == '-') ++decrements;
    base.erase(0, decrements);
    while (!base.empty() && base.back() == '+') {
        base.pop_back();
        ++increments;
    }
    const bool pc = base == "PCR" || base == "PC";
    // PC and PCR are not in the index register table, so bits is empty for them and register_bits
    // ends up 0.
    const std::optional<uint8_t> bits = index_register_bits(base);
    if (!pc && !bits) {
        operand.error = "bad index register '" + excerpt(right) + "' (X, Y, U, S or PCR)";
        return;
    }
    if (decrements > 2 || increments > 2 || (decrements > 0 && increments > 0) || (pc && decrements + increments > 0)) {
        operand.error = "bad addressing form '," + excerpt(right) + "'";
        return;
    }
    operand.register_bits = bits.value_or(0);
    if (decrements + increments > 0 || (left.empty() && !pc)) {
        if (!left.empty()) {
            operand.error = "an offset cannot be combined with auto-increment or auto-decrement";
            return;
        }
        // With no signs at all, as in ",X", this reads INCREMENT_FORMS[0], which is NoOffset.
        operand.form = decrements > 0 ? DECREMENT_FORMS[decrements] : INCREMENT_FORMS[increments];
        return;
    }
    if (left.empty()) {
        operand.error = "PC-relative addressing needs an offset";
        return;
    }
    const std::string upper = to_upper(left);
    // Names are compared before any evaluation, so a symbol called A, B or D cannot stand alone as
    // an offset. The match is on the whole text: "A+1" goes on to evaluate() as an expression.
    for (const Accumulator& accumulator : ACCUMULATORS) {
        if (upper == accumulator.name) {
            if (pc) operand.error = "an accumulator offset cannot be added to PC";
            operand.form = accumulator.form;
            return;
        }
    }
    operand.form = pc ? (base == "PCR" ? IndexForm::PcRelative : IndexForm::PcOffset) : IndexForm::Offset;
    take_value(operand, take_force(left, operand.force), context);
}

}  // namespace

// Blank text gives mode None without an error, leaving it to the caller whether an operand is
// required.
MemoryOperand parse_memory_operand(std::string_view text, const EvalContext& context) {
    MemoryOperand operand;
    text = trim(text);
    if (text.empty()) return operand;
    if (text.front() == '#') {
        operand.mode = OperandMode::Immediate;
        take_value(operand, text.substr(1), context);
        return operand;
    }
    if (text.front() == '[') {
        // Also catches a lone "[", whose last character is the bracket itself; the size - 2 below
        // therefore cannot wrap around.
        if (text.back() != ']') {
            operand.error = "missing ']'";
            return operand;
        }
        operand.indirect = true;
        text = trim(text.substr(1, text.size() - 2));
    }
    // Blank text between brackets gives no parts and is reported as missing, while ",X" gives an
    // empty left part and "X".
    const std::vector<std::string_view> parts = split_commas(text);
    if (parts.size() == 2) {
        parse_indexed(operand, parts[0], parts[1], context);
    } else if (parts.size() == 1) {
        operand.mode = operand.indirect ? OperandMode::Indexed : OperandMode::Address;
        // Set for a plain address too, where the mode is Address and the form carries no meaning.
        operand.form = IndexForm::ExtendedIndirect;
        take_value(operand, take_force(parts[0], operand.force), context);
        if (operand.indirect && operand.force == SizeForce::Short) operand.error = "an indirect address is always 16 bits";
    } else {
        operand.error = parts.empty() ? "missing operand" : "too many ',' in operand";
    }
    return operand;
}

}  // namespace asm6809
