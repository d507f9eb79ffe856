#include "expression.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "text.hpp"

namespace asm6809 {

namespace {

// Every value lies within 32 bits, read as signed or as unsigned.
constexpr int64_t LOWEST = -0x80000000LL;
constexpr int64_t HIGHEST = 0xFFFFFFFFLL;
// What multiply and shift_left give for a result they do not compute: beyond
// every value.
constexpr int64_t TOO_LARGE = HIGHEST + 1;

bool fits(int64_t number) { return number >= LOWEST && number <= HIGHEST; }

// ^ and ~ act on the 32 bits alone: a result negative in 64 bits whose bit 31
// is clear reads as the positive number of its low 32 bits. (| and & of
// values within 32 bits stay within them.)
int64_t low_bits(int64_t number) { return number < LOWEST ? number + 0x100000000LL : number; }

uint64_t magnitude(int64_t number) { return static_cast<uint64_t>(number < 0 ? -number : number); }

// Both factors lie within 32 bits, so the product of their magnitudes cannot
// overflow 64 unsigned bits, and one that fits 32 bits is the exact product.
int64_t multiply(int64_t a, int64_t b) { return magnitude(a) * magnitude(b) > HIGHEST ? TOO_LARGE : a * b; }

int64_t shift_left(int64_t a, int64_t b) {
    if (b >= 32) return a == 0 ? 0 : TOO_LARGE;
    return a * (int64_t{1} << b);
}

std::string refuse_zero(int64_t right) { return right == 0 ? "division by zero" : ""; }
std::string refuse_negative(int64_t right) { return right < 0 ? "negative shift count " + std::to_string(right) : ""; }

struct BinaryOperator {
    std::string_view token;
    int64_t (*combine)(int64_t, int64_t);  // exact for operands within 32 bits
    std::string (*refuse)(int64_t right);  // the fault of a right operand it cannot take, or empty
};

// The binary operators, loosest level first.
const std::array<std::array<BinaryOperator, 2>, 6> LEVELS = {{
    {{{"|", [](int64_t a, int64_t b) { return a | b; }, nullptr}, {}}},
    {{{"^", [](int64_t a, int64_t b) { return low_bits(a ^ b); }, nullptr}, {}}},
    {{{"&", [](int64_t a, int64_t b) { return a & b; }, nullptr}, {}}},
    {{{"<<", shift_left, refuse_negative},
      {">>", [](int64_t a, int64_t b) { return a >> std::min<int64_t>(b, 32); }, refuse_negative}}},
    {{{"+", [](int64_t a, int64_t b) { return a + b; }, nullptr},
      {"-", [](int64_t a, int64_t b) { return a - b; }, nullptr}}},
    {{{"*", multiply, nullptr},
      {"/", [](int64_t a, int64_t b) { return a / b; }, refuse_zero}}},
}};

std::string beyond_32_bits(const std::string& expression) { return expression + " does not fit in 32 bits"; }

// Parentheses and unary operators nest by recursion; the bound keeps a
// hostile line from exhausting the stack.
constexpr int MAX_NESTING = 256;

class Parser {
public:
    Parser(std::string_view text, const EvalContext& context) : text_(text), context_(context) {}

    EvalResult run() {
        EvalResult result;
        skip_blanks();
        if (at_end()) {
            result.error = "missing expression";
            return result;
        }
        result.value = level(0);
        skip_blanks();
        if (error_.empty() && !at_end()) error_ = "unexpected '" + excerpt(text_.substr(pos_)) + "' in expression";
        result.error = error_;
        return result;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    void skip_blanks() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool take(std::string_view token) {
        skip_blanks();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    // One more level of parentheses or unary operators; false past the bound.
    bool enter() {
        if (++nesting_ <= MAX_NESTING) return true;
        fail("expression nested too deeply (more than " + std::to_string(MAX_NESTING) +
             " levels of parentheses and unary operators)");
        return false;
    }

    // a OP b, exact. A right operand the operator refuses and a result
    // beyond 32 bits are errors.
    Value combine(const BinaryOperator& op, const Value& a, const Value& b) {
        Value joined{0, a.known && b.known, a.early && b.early};
        if (!joined.known || !error_.empty()) return joined;
        const std::string refused = op.refuse != nullptr ? op.refuse(b.number) : std::string();
        if (!refused.empty()) {
            fail(refused);
            return joined;
        }
        const int64_t number = op.combine(a.number, b.number);
        if (!fits(number)) {
            fail(beyond_32_bits(std::to_string(a.number) + " " + std::string(op.token) + " " + std::to_string(b.number)));
            return joined;
        }
        joined.number = number;
        return joined;
    }

    Value level(std::size_t depth) {
        if (depth == LEVELS.size()) return unary();
        Value left = level(depth + 1);
        for (;;) {
            const BinaryOperator* found = nullptr;
            for (const BinaryOperator& op : LEVELS[depth]) {
                if (op.combine != nullptr && take(op.token)) {
                    found = &op;
                    break;
                }
            }
            if (found == nullptr || !error_.empty()) return left;
            const Value right = level(depth + 1);
            left = combine(*found, left, right);
        }
    }

    Value unary() {
        skip_blanks();
        const char op = peek();
        if (op != '-' && op != '~' && op != '+') return primary();
        ++pos_;
        Value v = enter() ? unary() : Value{};
        --nesting_;
        if (op == '-' && v.known && !fits(-v.number)) {
            fail(beyond_32_bits(std::to_string(-v.number)));
        } else if (op == '-') {
            v.number = -v.number;
        }
        if (op == '~') v.number = low_bits(~v.number);
        return v;
    }

    // The digits of a number whose text, prefix included, starts at `literal`.
    Value digits(int base, std::size_t literal) {
        const std::size_t start = pos_;
        uint64_t number = 0;
        while (!at_end()) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
            if (digit >= base) break;
            // Once too large it stays so; the bound keeps the sum from overflowing.
            if (number <= HIGHEST) number = number * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            ++pos_;
        }
        if (pos_ == start) fail("number without digits");
        if (!at_end() && is_name_char(peek())) fail("bad digit '" + std::string(1, peek()) + "' in number");
        if (number > HIGHEST) {
            fail("number '" + excerpt(text_.substr(literal, pos_ - literal)) + "' does not fit in 32 bits");
            return {};
        }
        return {static_cast<int64_t>(number), true, true};
    }

    Value name() {
        const std::size_t start = pos_;
        while (!at_end() && is_name_char(peek())) ++pos_;
        const std::string_view label = text_.substr(start, pos_ - start);
        const std::optional<Value> value = context_.lookup(label);
        if (value && value->known) return *value;
        if (context_.final_pass) {
            fail(value ? "label '" + excerpt(label) + "' has no value (defined through labels that follow it)"
                       : "undefined label '" + excerpt(label) + "'");
        }
        return {0, false, false};
    }

    Value primary() {
        skip_blanks();
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '(') {
            ++pos_;
            const Value inner = enter() ? level(0) : Value{};
            --nesting_;
            if (!take(")")) fail("missing ')'");
            return inner;
        }
        if (c == '$') {
            ++pos_;
            return digits(16, start);
        }
        if (c == '%') {
            ++pos_;
            return digits(2, start);
        }
        if (c == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
            pos_ += 2;
            return digits(16, start);
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return digits(10, start);
        if (c == '\'') {
            if (pos_ + 1 >= text_.size()) {
                fail("missing character after '");
                return {};
            }
            const int64_t number = static_cast<unsigned char>(text_[pos_ + 1]);
            pos_ = skip_quoted(text_, pos_);
            return {number, true, true};
        }
        if (c == '*') {
            ++pos_;
            return {context_.here, true, true};
        }
        if (is_name_start(c)) return name();
        fail(at_end() ? "expression ends too early" : "unexpected '" + std::string(1, c) + "' in expression");
        return {};
    }

    std::string_view text_;
    const EvalContext& context_;
    std::size_t pos_ = 0;
    int nesting_ = 0;  // open parentheses and unary operators
    std::string error_;
};

}  // namespace

EvalResult evaluate(std::string_view text, const EvalContext& context) {
    return Parser(trim(text), context).run();
}

std::string check_range(const Value& value, int64_t low, int64_t high, std::string_view what) {
    if (!value.known || (value.number >= low && value.number <= high)) return {};
    return "value " + std::to_string(value.number) + " out of range for " + std::string(what) + " (" +
           std::to_string(low) + ".." + std::to_string(high) + ")";
}

}  // namespace asm6809
