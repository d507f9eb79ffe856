/*
 * Turns 6809 source into a memory image by reading it twice. The first pass gives each label its
 * address and notes the size of each instruction; the second reads the same files again, writes
 * the bytes and collects the errors. Each line is split into label, word and operand and goes to a
 * directive's handler or to the instruction encoder, and an included file is read through in the
 * midst of the one that names it. The symbols and the list of sizes carry over between the passes,
 * so both must meet the same instructions in the same order.
 */
#include "assembler.hpp"

#include <filesystem>
#include <sstream>

#include "directives.hpp"
#include "encoder.hpp"
#include "file_identity.hpp"
#include "text.hpp"

namespace asm6809 {

namespace {

constexpr int32_t ADDRESS_SPACE = 0x10000;
constexpr int MAX_INCLUDE_DEPTH = 16;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string format_diagnostic(const Diagnostic& diagnostic) {
    const std::string file = tools::escaped(diagnostic.file);
    const std::string where = diagnostic.line > 0 ? file + ":" + std::to_string(diagnostic.line) : file;
    return where + ": error: " + diagnostic.message;
}

bool add_diagnostic(std::vector<Diagnostic>& errors, Diagnostic diagnostic) {
    // The 50th error still gives true; the 51st is stored as the closing message, under its own
    // file and line, and gives false; from then on nothing is added.
    if (errors.size() > MAX_ERRORS) return false;
    if (errors.size() == MAX_ERRORS) diagnostic.message = "too many errors";
    errors.push_back(std::move(diagnostic));
    return errors.size() <= MAX_ERRORS;
}

Program assemble_file(const std::string& path, const AssembleOptions& options) {
    return Assembler(options).run(path);
}

Program Assembler::run(const std::string& path) {
    run_pass(1, path);
    run_pass(2, path);
    for (const auto& [name, symbol] : symbols_) program_.symbols[name] = symbol.value.number;
    return std::move(program_);
}

// The symbols, sizes and file list are not reset, because the second pass needs them. File -1
// marks the start, before any file is open.
void Assembler::run_pass(int pass, const std::string& path) {
    pass_ = pass;
    pc_ = 0;
    dp_ = 0;
    statement_ = 0;
    file_ = -1;
    line_ = 0;
    open_files_.clear();
    process_file(path, 0);
}

void Assembler::process_file(const std::string& path, int depth) {
    std::string text;
    if (!options_.read_file(path, text)) {
        if (file_ < 0) {
            file_ = file_index(path);
            error("cannot read the source file");
        } else {
            error("cannot read the included file '" + tools::escaped(path) + "'");
        }
        return;
    }
    const int outer_file = file_, outer_line = line_, outer_depth = depth_;
    file_ = file_index(path);
    depth_ = depth;
    file_ended_ = false;
    open_files_.push_back(file_identity(path));
    std::istringstream lines(text);
    std::string line;
    line_ = 0;
    while (!file_ended_ && !stopped_ && std::getline(lines, line)) {
        ++line_;
        process_line(line);
    }
    open_files_.pop_back();
    file_ = outer_file;
    line_ = outer_line;
    depth_ = outer_depth;
    // An early end counts for this file only; the one that included it goes on with its next line.
    file_ended_ = false;
}

void Assembler::process_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '*') return;
    std::size_t i = 0;
    std::string_view label;
    const auto read_name = [&]() {
        const std::size_t start = i;
        while (i < line.size() && is_name_char(line[i])) ++i;
        return line.substr(start, i - start);
    };
    // A name in the first column is a label with or without a colon. After blanks it is one only
    // with a colon; otherwise i goes back to its start and it is read as the mnemonic.
    if (is_name_start(line.front())) {
        label = read_name();
        if (i < line.size() && line[i] == ':') ++i;
        if (i < line.size() && !is_blank(line[i]) && line[i] != ';') {
            error("unexpected '" + std::string(1, line[i]) + "' after the label");
            return;
        }
    } else {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        if (i < line.size() && is_name_start(line[i])) {
            const std::string_view name = read_name();
            if (i < line.size() && line[i] == ':') {
                label = name;
                ++i;
            } else {
                i = start;
            }
        }
    }
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i]) && line[i] != ';') ++i;
    const std::string_view word = line.substr(start, i - start);
    const std::string_view rest = line.substr(i);
    const Statement statement{label, trim(strip_comment(rest)), rest};
    const Directive* directive = word.empty() ? nullptr : find_directive(word);
    // Defined before the statement moves pc_, so the label is the address of the statement's first
    // byte. A line with only a label defines it too.
    if (!label.empty() && (directive == nullptr || !directive->defines_label)) define(label, Value{pc_, true, true});
    if (word.empty()) return;
    if (directive != nullptr) {
        directive->handle(*this, statement);
    } else if (const Mnemonic* mnemonic = find_mnemonic(word)) {
        assemble_instruction(*mnemonic, statement.operand);
    } else {
        error("unknown mnemonic '" + excerpt(word) + "'");
    }
}

void Assembler::assemble_instruction(const Mnemonic& mnemonic, std::string_view operand) {
    const EvalContext eval = context();
    const Encoding encoding = encode_instruction(mnemonic, operand, {eval, pc_, dp_, options_.allow_unimplemented});
    // A faulty instruction takes an index too, so the nth of one pass matches the nth of the
    // other.
    const std::size_t index = statement_++;
    if (pass_ == 1) {
        statement_sizes_.push_back(encoding.bytes.size());
        reserve(static_cast<int32_t>(encoding.bytes.size()));
        return;
    }
    const std::size_t size = index < statement_sizes_.size() ? statement_sizes_[index] : encoding.bytes.size();
    // On an error the first pass's size is still set aside, so the labels after it keep their
    // addresses and one fault does not bring on others.
    if (!encoding.error.empty()) {
        error(encoding.error);
        reserve(static_cast<int32_t>(size));
    } else if (encoding.bytes.size() != size) {
        error("internal error: the size of " + mnemonic.name + " changed between the passes");
        reserve(static_cast<int32_t>(size));
    } else {
        emit(encoding.bytes);
    }
}

EvalContext Assembler::context() const {
    return EvalContext{[this](std::string_view name) { return lookup(name); }, pc_, pass_ == 2};
}

EvalResult Assembler::evaluate(std::string_view text) const { return asm6809::evaluate(text, context()); }

// In the first pass a label further on is not found and gives nullopt; in the second it is found,
// but still tagged with pass 1, so it is marked as not early.
std::optional<Value> Assembler::lookup(std::string_view name) const {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) return std::nullopt;
    Value value = found->second.value;
    // A label the second pass has not reached yet is known from the first
    // pass, but sizes must not depend on it.
    if (found->second.pass != pass_) value.early = false;
    return value;
}

void Assembler::define(std::string_view name, const Value& value) {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) {
        symbols_.emplace(std::string(name), Symbol{value, pass_, file_, line_});
        return;
    }
    Symbol& symbol = found->second;
    // The pass number tells a real duplicate from the second pass meeting the label again. The
    // first definition is kept.
    if (symbol.pass == pass_) {
        error("duplicate label '" + excerpt(name) + "' (first defined at " +
              tools::escaped(program_.files[symbol.file]) + ":" + std::to_string(symbol.line) + ")");
        return;
    }
    if (symbol.value.known && value.known && symbol.value.number != value.number) {
        error("internal error: label '" + excerpt(name) + "' moved between the passes");
    }
    symbol = Symbol{value, pass_, file_, line_};
}

void Assembler::error(std::string message) {
    // The first pass drops its errors, since the second goes through the source again and would
    // report them twice.
    if (pass_ != 2 || stopped_) return;
    const Diagnostic diagnostic{file_ >= 0 ? program_.files[file_] : std::string(), line_, std::move(message)};
    if (!add_diagnostic(program_.errors, diagnostic)) stopped_ = true;
}

void Assembler::reserve(int32_t count) {
    // pc_ may stand at $10000, one past the end: two bytes at $FFFE fit, three are an error and
    // pc_ is held at the end.
    if (pc_ + count > ADDRESS_SPACE) {
        error("the code runs past $FFFF");
        pc_ = ADDRESS_SPACE;
        return;
    }
    pc_ += count;
}

void Assembler::emit(const std::vector<uint8_t>& bytes) {
    const int32_t start = pc_;
    reserve(static_cast<int32_t>(bytes.size()));
    if (pass_ != 2) return;
    bool overlap_reported = false;
    for (std::size_t i = 0; i < bytes.size() && start + static_cast<int32_t>(i) < ADDRESS_SPACE; ++i) {
        const int32_t address = start + static_cast<int32_t>(i);
        ByteOrigin& origin = program_.origin[address];
        // Only the first overlapping byte of a call is reported, and the later bytes replace the
        // earlier. The old origin is read before it is overwritten, as the message names it.
        if (origin.file >= 0 && !overlap_reported) {
            error("address " + hex_word(static_cast<uint32_t>(address)) + " is assembled twice (first at " +
                  tools::escaped(program_.files[origin.file]) + ":" + std::to_string(origin.line) + ")");
            overlap_reported = true;
        }
        origin = {file_, line_};
        program_.memory[address] = bytes[i];
        if (program_.lowest < 0 || address < program_.lowest) program_.lowest = address;
        if (address > program_.highest) program_.highest = address;
    }
}

void Assembler::include(std::string_view path) {
    const std::filesystem::path name(path);
    const std::string resolved =
        (name.is_absolute() ? name : std::filesystem::path(program_.files[file_]).parent_path() / name).generic_string();
    // A file that includes itself, directly or through others, would be read
    // again for every INCLUDE of the cycle at every level of it.
    const std::string identity = file_identity(resolved);
    for (const std::string& open : open_files_) {
        if (open == identity) {
            error("INCLUDE cycle: '" + resolved + "' is already being assembled");
            return;
        }
    }
    // The main file has depth 0, so 16 nested levels are accepted and a 17th is refused.
    if (depth_ >= MAX_INCLUDE_DEPTH) {
        error("INCLUDE nested too deeply (more than " + std::to_string(MAX_INCLUDE_DEPTH) + " levels)");
        return;
    }
    process_file(resolved, depth_ + 1);
}

// A known path gets its old index back and a new one is appended, so the indexes kept in the
// symbols and byte origins stay valid through both passes.
int Assembler::file_index(const std::string& path) {
    for (std::size_t i = 0; i < program_.files.size(); ++i) {
        if (program_.files[i] == path) return static_cast<int>(i);
    }
    program_.files.push_back(path);
    return static_cast<int>(program_.files.size() - 1);
}

}  // namespace asm6809
