// The two passes over the source. The first pass learns every label's value;
// the second repeats it with all values at hand, writes the bytes and reports
// the errors. An instruction's size is decided only from values that both
// passes know at that line (see Value::early), so both passes lay the code
// out alike.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm6809.hpp"
#include "expression.hpp"
#include "instructions.hpp"

namespace asm6809 {

struct Statement {
    std::string_view label;        // empty when the line has none
    std::string_view operand;      // without the comment, trimmed
    std::string_view raw_operand;  // the rest of the line as written
};

class Assembler {
public:
    explicit Assembler(const AssembleOptions& options) : options_(options) {}
    Program run(const std::string& path);

    // What the directives work with.
    EvalResult evaluate(std::string_view text) const;
    void error(std::string message);
    void emit(const std::vector<uint8_t>& bytes);
    void reserve(int32_t count);
    void set_address(int32_t address) { pc_ = address; }
    void set_direct_page(uint8_t page) { dp_ = page; }
    void define(std::string_view name, const Value& value);
    void include(std::string_view path);
    void end_file() { file_ended_ = true; }
    int32_t address() const { return pc_; }

private:
    struct Symbol {
        Value value;
        int pass;
        int file;
        int line;
    };

    void run_pass(int pass, const std::string& path);
    void process_file(const std::string& path, int depth);
    void process_line(std::string_view line);
    void assemble_instruction(const Mnemonic& mnemonic, std::string_view operand);
    std::optional<Value> lookup(std::string_view name) const;
    EvalContext context() const;
    int file_index(const std::string& path);

    AssembleOptions options_;
    Program program_;
    std::map<std::string, Symbol, std::less<>> symbols_;
    int pass_ = 1;
    int32_t pc_ = 0;
    uint8_t dp_ = 0;
    int file_ = -1;
    int line_ = 0;
    int depth_ = 0;
    bool file_ended_ = false;
    bool stopped_ = false;  // the error list is full
    std::vector<std::string> open_files_;  // file_identity of each file being read, outermost first
    std::size_t statement_ = 0;
    std::vector<std::size_t> statement_sizes_;  // each instruction's size in the first pass
};

}  // namespace asm6809
