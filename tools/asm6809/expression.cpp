#include "expression.hpp"

#include <array>
#include <cctype>

#include "text.hpp"

namespace asm6809 {

namespace {

using Combine = int32_t (*)(int32_t, int32_t);

struct BinaryOperator {
    std::string_view token;
    Combine combine;
};

int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The binary operators, loosest level first. Division by zero gives 0 here;
// the parser reports it as an error.
const std::array<std::array<BinaryOperator, 2>, 6> LEVELS = {{
    {{{"|", [](int32_t a, int32_t b) { return a | b; }}, {}}},
    {{{"^", [](int32_t a, int32_t b) { return a ^ b; }}, {}}},
    {{{"&", [](int32_t a, int32_t b) { return a & b; }}, {}}},
    {{{"<<", [](int32_t a, int32_t b) { return b >= 32 || b < 0 ? 0 : wrap(static_cast<int64_t>(static_cast<uint32_t>(a)) << b); }},
      {">>", [](int32_t a, int32_t b) { return b >= 32 || b < 0 ? (a < 0 ? -1 : 0) : a >> b; }}}},
    {{{"+", [](int32_t a, int32_t b) { return wrap(int64_t{a} + b); }},
      {"-", [](int32_t a, int32_t b) { return wrap(int64_t{a} - b); }}}},
    {{{"*", [](int32_t a, int32_t b) { return wrap(int64_t{a} * b); }},
      {"/", [](int32_t a, int32_t b) { return b == 0 ? 0 : wrap(int64_t{a} / b); }}}},
}};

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

    static Value join(const Value& a, const Value& b, int32_t number) {
        return {number, a.known && b.known, a.early && b.early};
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
            if (found->token == "/" && right.known && left.known && right.number == 0) fail("division by zero");
            left = join(left, right, found->combine(left.number, right.number));
        }
    }

    Value unary() {
        skip_blanks();
        const char op = peek();
        if (op != '-' && op != '~' && op != '+') return primary();
        ++pos_;
        Value v = enter() ? unary() : Value{};
        --nesting_;
        if (op == '-') v.number = wrap(-int64_t{v.number});
        if (op == '~') v.number = ~v.number;
        return v;
    }

    Value digits(int base) {
        const std::size_t start = pos_;
        uint32_t number = 0;
        while (!at_end()) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
            if (digit >= base) break;
            number = number * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
            ++pos_;
        }
        if (pos_ == start) fail("number without digits");
        if (!at_end() && is_name_char(peek())) fail("bad digit '" + std::string(1, peek()) + "' in number");
        return {static_cast<int32_t>(number), true, true};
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
            return digits(16);
        }
        if (c == '%') {
            ++pos_;
            return digits(2);
        }
        if (c == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
            pos_ += 2;
            return digits(16);
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return digits(10);
        if (c == '\'') {
            if (pos_ + 1 >= text_.size()) {
                fail("missing character after '");
                return {};
            }
            const int32_t number = static_cast<unsigned char>(text_[pos_ + 1]);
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

std::string check_range(const Value& value, int32_t low, int32_t high, std::string_view what) {
    if (!value.known || (value.number >= low && value.number <= high)) return {};
    return "value " + std::to_string(value.number) + " out of range for " + std::string(what) + " (" +
           std::to_string(low) + ".." + std::to_string(high) + ")";
}

}  // namespace asm6809
