/*
 * Carries out the assembler's directives, found by name in a table that process_line() consults
 * before it looks for a mnemonic. Each handler checks its operand and then acts through the
 * Assembler: it sets the address or direct page, defines a label, stores or reserves bytes, or
 * switches files. Handlers run in both passes and must advance the address equally in each, so
 * operands that decide the layout go through layout_value(), while stored values may use labels
 * defined further down.
 */
#include "directives.hpp"

#include <array>
#include <optional>

#include "text.hpp"

namespace asm6809 {

namespace {

// A value the layout depends on: it must be known where it is written.
std::optional<int32_t> layout_value(Assembler& assembler, std::string_view text, std::string_view directive,
                                    int32_t low, int32_t high) {
    // Each refusal returns nullopt, and the caller then leaves its address, count or page alone.
    // The errors raised here are recorded in the second pass only.
    const EvalResult result = assembler.evaluate(text);
    if (!result.ok()) {
        assembler.error(result.error);
        return std::nullopt;
    }
    // lookup() clears early in the second pass for a label not yet reached again. Without this
    // test such a label could move the code in one pass and not in the other.
    if (!result.value.early) {
        assembler.error(std::string(directive) + " needs a value known at this line (no labels defined further down)");
        return std::nullopt;
    }
    const std::string range = check_range(result.value, low, high, directive);
    if (!range.empty()) {
        assembler.error(range);
        return std::nullopt;
    }
    return static_cast<int32_t>(result.value.number);
}

void org(Assembler& assembler, const Statement& statement) {
    if (const std::optional<int32_t> address = layout_value(assembler, statement.operand, "ORG", 0, 0xFFFF)) {
        assembler.set_address(*address);
    }
    // Defined after the move, so the label names the new address; if the operand was refused, it
    // names the unchanged one.
    if (!statement.label.empty()) assembler.define(statement.label, Value{assembler.address(), true, true});
}

void equ(Assembler& assembler, const Statement& statement) {
    const EvalResult result = assembler.evaluate(statement.operand);
    if (!result.ok()) assembler.error(result.error);
    if (statement.label.empty()) {
        assembler.error("EQU needs a label");
        return;
    }
    // A failed expression still defines the name, with a default Value, so that later uses find
    // it. A good one keeps its early flag, which decides whether ORG or RMB may use the name.
    assembler.define(statement.label, result.ok() ? result.value : Value{});
}

// FCB and FDB: a list of values, each stored in `size` bytes.
void data(Assembler& assembler, const Statement& statement, int size) {
    const std::vector<std::string_view> items = split_commas(statement.operand);
    if (items.empty()) assembler.error(std::string(size == 1 ? "FCB" : "FDB") + " needs at least one value");
    std::vector<uint8_t> bytes;
    for (std::string_view item : items) {
        const EvalResult result = assembler.evaluate(item);
        if (!result.ok()) {
            assembler.error(result.error);
        } else {
            // The range takes both signed and unsigned bytes: -1 and 255 are both stored as $FF.
            const std::string range = size == 1 ? check_range(result.value, -128, 0xFF, "FCB")
                                                : check_range(result.value, -32768, 0xFFFF, "FDB");
            if (!range.empty()) assembler.error(range);
        }
        // An item in error still takes its bytes, which keeps later labels in place. The high byte
        // comes first, as the 6809 reads words: $1234 is stored as $12, $34.
        if (size == 2) bytes.push_back(static_cast<uint8_t>(result.value.number >> 8));
        bytes.push_back(static_cast<uint8_t>(result.value.number));
    }
    assembler.emit(bytes);
}

void fcb(Assembler& assembler, const Statement& statement) { data(assembler, statement, 1); }
void fdb(Assembler& assembler, const Statement& statement) { data(assembler, statement, 2); }

// FCC /text/: the first character of the operand is the delimiter.
void fcc(Assembler& assembler, const Statement& statement) {
    // Works on the raw operand, because the quoted text may itself hold a character that starts a
    // comment.
    std::string_view text = trim(statement.raw_operand);
    if (text.empty()) {
        assembler.error("FCC needs a delimited string such as /TEXT/ or \"TEXT\"");
        return;
    }
    const char delimiter = text.front();
    // The search starts after the opening delimiter. In /AB/ the closing one is at 3, so the body
    // is the 2 characters from 1; // gives an empty body and stores nothing.
    const std::size_t close = text.find(delimiter, 1);
    if (close == std::string_view::npos) {
        assembler.error("FCC string has no closing '" + std::string(1, delimiter) + "'");
        return;
    }
    if (!trim(strip_comment(text.substr(close + 1))).empty()) {
        assembler.error("unexpected text after the FCC string");
    }
    const std::string_view body = text.substr(1, close - 1);
    assembler.emit(std::vector<uint8_t>(body.begin(), body.end()));
}

void rmb(Assembler& assembler, const Statement& statement) {
    // Moves the address without storing: the bytes keep their 0 and have no origin, so code
    // assembled there later is no overlap. The limit of $10000 allows the whole address space.
    if (const std::optional<int32_t> count = layout_value(assembler, statement.operand, "RMB", 0, 0x10000)) {
        assembler.reserve(*count);
    }
}

void fill(Assembler& assembler, const Statement& statement) {
    const std::vector<std::string_view> parts = split_commas(statement.operand);
    if (parts.size() != 2) {
        assembler.error("FILL needs a value and a count");
        return;
    }
    // The value may be a label defined further down, as it does not affect the size; only the
    // count must be known here. A bad value is reported, yet the bytes are still emitted to keep
    // the layout.
    const EvalResult value = assembler.evaluate(parts[0]);
    const std::string range = check_range(value.value, -128, 0xFF, "FILL");
    if (!value.ok() || !range.empty()) assembler.error(value.ok() ? range : value.error);
    if (const std::optional<int32_t> count = layout_value(assembler, parts[1], "FILL", 0, 0x10000)) {
        assembler.emit(std::vector<uint8_t>(static_cast<std::size_t>(*count), static_cast<uint8_t>(value.value.number)));
    }
}

void include(Assembler& assembler, const Statement& statement) {
    const std::string_view name = statement.operand;
    // The length test comes first because a lone quote is both front and back, and the length
    // minus 2 would wrap around.
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') {
        assembler.error("INCLUDE needs a file name in double quotes");
        return;
    }
    assembler.include(name.substr(1, name.size() - 2));
}

// The page holds for the instructions that follow, until the next SETDP; each pass starts again
// from page 0.
void setdp(Assembler& assembler, const Statement& statement) {
    if (const std::optional<int32_t> page = layout_value(assembler, statement.operand, "SETDP", 0, 0xFF)) {
        assembler.set_direct_page(static_cast<uint8_t>(*page));
    }
}

void end(Assembler& assembler, const Statement&) { assembler.end_file(); }

// The last field is true where the handler defines the label itself; for the others process_line()
// does it beforehand. Names stand in upper case because the search compares them with the
// upper-cased word.
constexpr std::array<Directive, 10> DIRECTIVES = {{
    {"ORG", org, true},     {"EQU", equ, true},         {"FCB", fcb, false},     {"FDB", fdb, false},
    {"FCC", fcc, false},    {"RMB", rmb, false},        {"FILL", fill, false},   {"INCLUDE", include, false},
    {"SETDP", setdp, false}, {"END", end, false},
}};

}  // namespace

// The pointer is into the constant table and stays valid; null sends process_line() on to the
// mnemonics.
const Directive* find_directive(std::string_view name) {
    const std::string upper = to_upper(name);
    for (const Directive& directive : DIRECTIVES) {
        if (directive.name == upper) return &directive;
    }
    return nullptr;
}

}  // namespace asm6809
