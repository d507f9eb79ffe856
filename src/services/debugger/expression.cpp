/*
 * Parses and computes an expression in one pass by recursive descent, with no tree in between.
 * Evaluation starts at the loosest operator level, goes down through the tighter ones to the unary
 * operators and operands, and combines the values on the way back up. The parsing methods share
 * one cursor into the text and one failure record. A failing method returns 0 as a placeholder, so
 * a value means something only while that record is empty, which is settled at the end of the run.
 */
#include "services/debugger/expression.hpp"

#include <cctype>
#include <string>

#include "cpu/state.hpp"
#include "services/debugger/registers.hpp"

namespace torvex {

namespace debugger {

namespace {

// A binary operator of one precedence level.
struct Operator {
    const char* text;
    // Both operands arrive already computed, so `&&` and `||` do not short-circuit: `0 && 1/0`
    // still fails with a division by zero.
    uint32_t (*apply)(uint32_t, uint32_t);
};

constexpr int LEVELS = 10;

// From the loosest binding to the tightest, as in C. Two-character operators
// come before their one-character prefixes.
constexpr Operator OR_OPS[] = {{"||", [](uint32_t a, uint32_t b) -> uint32_t { return a != 0 || b != 0; }}};
constexpr Operator AND_OPS[] = {{"&&", [](uint32_t a, uint32_t b) -> uint32_t { return a != 0 && b != 0; }}};
constexpr Operator BOR_OPS[] = {{"|", [](uint32_t a, uint32_t b) { return a | b; }}};
constexpr Operator XOR_OPS[] = {{"^", [](uint32_t a, uint32_t b) { return a ^ b; }}};
constexpr Operator BAND_OPS[] = {{"&", [](uint32_t a, uint32_t b) { return a & b; }}};
constexpr Operator EQUALITY_OPS[] = {{"==", [](uint32_t a, uint32_t b) -> uint32_t { return a == b; }},
                                     {"!=", [](uint32_t a, uint32_t b) -> uint32_t { return a != b; }}};
// The comparison is unsigned, so a negated number counts as a large one: `-1 < 0` compares
// 0xFFFFFFFF with 0 and gives 0.
constexpr Operator ORDER_OPS[] = {{"<=", [](uint32_t a, uint32_t b) -> uint32_t { return a <= b; }},
                                  {">=", [](uint32_t a, uint32_t b) -> uint32_t { return a >= b; }},
                                  {"<", [](uint32_t a, uint32_t b) -> uint32_t { return a < b; }},
                                  {">", [](uint32_t a, uint32_t b) -> uint32_t { return a > b; }}};
// C++ leaves a shift of a 32-bit value by 32 or more undefined, hence the explicit 0 for such
// counts.
constexpr Operator SHIFT_OPS[] = {{"<<", [](uint32_t a, uint32_t b) { return b >= 32 ? 0 : a << b; }},
                                  {">>", [](uint32_t a, uint32_t b) { return b >= 32 ? 0 : a >> b; }}};
constexpr Operator SUM_OPS[] = {{"+", [](uint32_t a, uint32_t b) { return a + b; }},
                                {"-", [](uint32_t a, uint32_t b) { return a - b; }}};
// Division and remainder are checked for zero before they apply.
constexpr Operator PRODUCT_OPS[] = {{"*", [](uint32_t a, uint32_t b) { return a * b; }},
                                    {"/", [](uint32_t a, uint32_t b) { return a / b; }},
                                    {"%", [](uint32_t a, uint32_t b) { return a % b; }}};

struct Level {
    const Operator* begin;
    const Operator* end;
};

// The index is the precedence, so moving a row changes how expressions group: `6 & 3 == 3`
// compares first and gives 6 & 1, that is 0. A new row needs LEVELS raised with it.
constexpr Level LEVEL_OPS[LEVELS] = {
    {std::begin(OR_OPS), std::end(OR_OPS)},       {std::begin(AND_OPS), std::end(AND_OPS)},
    {std::begin(BOR_OPS), std::end(BOR_OPS)},     {std::begin(XOR_OPS), std::end(XOR_OPS)},
    {std::begin(BAND_OPS), std::end(BAND_OPS)},   {std::begin(EQUALITY_OPS), std::end(EQUALITY_OPS)},
    {std::begin(ORDER_OPS), std::end(ORDER_OPS)}, {std::begin(SHIFT_OPS), std::end(SHIFT_OPS)},
    {std::begin(SUM_OPS), std::end(SUM_OPS)},     {std::begin(PRODUCT_OPS), std::end(PRODUCT_OPS)},
};

// Parentheses and unary operators nest by recursion; the bound, the
// assembler's, keeps a hostile line from exhausting the stack.
constexpr int MOST_NESTED = 256;

// The cast matters because isalnum is undefined for the negative values a plain char can hold.
bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// Holds only a view of the text and a reference to the symbols, so both must outlive it. One
// parser serves one run, since the cursor and the failure are not reset.
class Parser {
public:
    Parser(std::string_view text, const SymbolTable& symbols) : text_(text), symbols_(symbols) {}

    Evaluation run() {
        const uint32_t value = binary(0);
        skip_blanks();
        // Text left over after a complete expression is an error: `1 2` fails at column 3.
        if (failed_.error.empty() && at_ < text_.size()) fail("unexpected text");
        if (!failed_.error.empty()) return failed_;
        return Evaluation{true, value, 0, {}};
    }

private:
    std::string_view text_;
    const SymbolTable& symbols_;
    std::size_t at_ = 0;
    int nesting_ = 0;  // open parentheses and unary operators
    Evaluation failed_;

    // Keeps only the first failure: callers go on with the 0 returned while they unwind, and what
    // they report on the way is dropped. An empty error text means no failure, so a message must
    // never be empty.
    uint32_t fail(const char* message) {
        if (failed_.error.empty()) failed_ = Evaluation{false, 0, at_ + 1, message};
        return 0;
    }

    void skip_blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    // PARSE one level deeper, for the parenthesis or unary operator at the
    // cursor; past the bound, an error there.
    template <typename Parse>
    uint32_t deeper(Parse parse) {
        static const std::string too_deep = "expression nested too deeply (more than " +
                                            std::to_string(MOST_NESTED) +
                                            " levels of parentheses and unary operators)";
        // The cursor has not moved yet, so the error points at the parenthesis or operator that
        // would be the 257th level.
        if (nesting_ == MOST_NESTED) return fail(too_deep.c_str());
        ++nesting_;
        const uint32_t value = parse();
        --nesting_;
        return value;
    }

    // Moves the cursor past TOKEN only on a match, though leading blanks are skipped either way.
    bool take(std::string_view token) {
        skip_blanks();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" is not the start of "<<", nor "&" of "&&", nor "|" of "||".
        const char after = at_ + token.size() < text_.size() ? text_[at_ + token.size()] : '\0';
        const bool doubled = token[0] == '<' || token[0] == '>' || token[0] == '&' || token[0] == '|';
        // Needed because tighter levels look first: in `1 && 2` the `&` level meets the text
        // before the `&&` level does, and would otherwise take half of the operator.
        if (token.size() == 1 && doubled &&
            (after == token[0] || ((token[0] == '<' || token[0] == '>') && after == '='))) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    // Parses operands from the next tighter level and joins them with this level's operators. In
    // `1+2*3` the sum level gets 1, then 6 from the product level as its right operand, and gives
    // 7.
    uint32_t binary(int level) {
        if (level == LEVELS) return unary();
        uint32_t value = binary(level + 1);
        // Each round takes one operator and then scans the list from its start again, so equal
        // operators group from the left: `9-3-2` is 6-2, that is 4.
        for (bool more = true; more && failed_.error.empty();) {
            more = false;
            for (const Operator* op = LEVEL_OPS[level].begin; op != LEVEL_OPS[level].end; ++op) {
                if (!take(op->text)) continue;
                const std::size_t right_at = at_;
                const uint32_t right = binary(level + 1);
                if ((op->text[0] == '/' || op->text[0] == '%') && right == 0 && failed_.error.empty()) {
                    // Back to the divisor, so that the column names it rather than what follows:
                    // in `8/0` it is 3.
                    at_ = right_at;
                    skip_blanks();
                    return fail("division by zero");
                }
                value = op->apply(value, right);
                more = true;
                break;
            }
        }
        return value;
    }

    uint32_t unary() {
        skip_blanks();
        const char op = at_ < text_.size() ? text_[at_] : '\0';
        if (op != '-' && op != '~' && op != '!' && op != '+') return primary();
        // The operand is another unary expression, so operators stack (`-~0` is 1) and bind
        // tighter than the binary ones: `-1+2` is 1.
        const uint32_t value = deeper([this] { return ++at_, unary(); });
        if (op == '-') return 0u - value;
        if (op == '~') return ~value;
        if (op == '!') return value == 0 ? 1 : 0;
        return value;
    }

    // A number whose digits start at the cursor, its mark (if any) at FROM,
    // where an error is reported.
    uint32_t number(int base, std::size_t from) {
        const std::size_t start = at_;
        uint64_t value = 0;
        while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_])) != 0) {
            const char c = text_[at_];
            const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0
                                  ? c - '0'
                                  : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
            if (digit >= base) break;
            value = value * base + digit;
            // Checked after each digit, so the 64-bit value never grows past 36 bits before it is
            // refused.
            if (value > 0xFFFFFFFF) return at_ = from, fail("number too large");
            ++at_;
        }
        // Refuses a mark without digits and a number that runs into a word: `#1A` stops at the
        // `A`, which is no decimal digit, and fails at the `#`.
        if (at_ == start || (at_ < text_.size() && word_char(text_[at_]))) return at_ = from, fail("bad number");
        return static_cast<uint32_t>(value);
    }

    uint32_t memory_read(bool word) {
        return deeper([this, word]() -> uint32_t {
            at_ += 2;
            // Only a unary expression is the address: `b@1000+1` adds 1 to the byte at 0x1000,
            // while `b@(1000+1)` reads 0x1001. Higher bits are cut, so `b@12345` reads 0x2345.
            const uint16_t address = static_cast<uint16_t>(unary());
            return word ? read_word(address) : mem[address];
        });
    }

    uint32_t word() {
        const std::size_t start = at_;
        while (at_ < text_.size() && word_char(text_[at_])) ++at_;
        const std::string_view name = text_.substr(start, at_ - start);
        if (const auto which = register_named(name)) return read_register(*which);
        if (const auto value = symbol_value(symbols_, name)) return *value;
        // The name was neither register nor symbol, so the cursor returns to its start to read it
        // again as digits, or to report it there.
        at_ = start;
        if (std::isxdigit(static_cast<unsigned char>(text_[at_])) != 0) return number(16, start);
        return fail("unknown name");
    }

    uint32_t primary() {
        skip_blanks();
        if (at_ >= text_.size()) return fail("value expected");
        const char c = text_[at_];
        if (c == '(') {
            return deeper([this] {
                ++at_;
                const uint32_t value = binary(0);
                return take(")") ? value : fail("')' expected");
            });
        }
        const std::string_view rest = text_.substr(at_);
        // These prefixes, and `0x` below, must be tried before words, because their first
        // characters are word characters too. Taken as a word, `0x10` would end as a bad number at
        // the `x`, unless a symbol had that name.
        if (rest.starts_with("b@") || rest.starts_with("B@")) return memory_read(false);
        if (rest.starts_with("w@") || rest.starts_with("W@")) return memory_read(true);
        const std::size_t from = at_;
        if (c == '$') return ++at_, number(16, from);
        if (c == '#') return ++at_, number(10, from);
        if (rest.starts_with("0x") || rest.starts_with("0X")) return at_ += 2, number(16, from);
        if (word_char(c)) return word();
        return fail("value expected");
    }
};

}  // namespace

Evaluation evaluate(std::string_view text, const SymbolTable& symbols) { return Parser(text, symbols).run(); }

}  // namespace debugger

}  // namespace torvex
