// The 6809 assembler of the board's test programs: a two-pass assembler of
// Motorola syntax that produces a memory image and a symbol table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/read_file.hpp"

namespace asm6809 {

struct Diagnostic {
    std::string file;
    int line = 0;  // 0 when the error concerns the file as a whole
    std::string message;
};

// "FILE:LINE: error: MESSAGE".
std::string format_diagnostic(const Diagnostic& diagnostic);

// A run reports at most this many errors; where one more would follow, the
// list ends with "too many errors" and the assembly stops.
constexpr std::size_t MAX_ERRORS = 50;

// Appends the diagnostic to a list holding at most MAX_ERRORS of them; the
// one past the limit is replaced by "too many errors" and later ones are
// dropped. False once the list is full.
bool add_diagnostic(std::vector<Diagnostic>& errors, Diagnostic diagnostic);

// Reads a whole source file; false when it cannot be read.
using FileReader = std::function<bool(const std::string& path, std::string& contents)>;

struct AssembleOptions {
    // Accept the published forms the interpreter has no routine for.
    bool allow_unimplemented = false;
    FileReader read_file = torvex::read_whole_file;
};

// Where the byte at an address came from.
struct ByteOrigin {
    int file = -1;  // index into Program::files; -1: nothing assembled here
    int line = 0;
};

struct Program {
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x10000, 0);
    std::vector<ByteOrigin> origin = std::vector<ByteOrigin>(0x10000);
    std::vector<std::string> files;
    std::map<std::string, int64_t> symbols;
    std::vector<Diagnostic> errors;
    int32_t lowest = -1;   // lowest and highest assembled address, -1 when none
    int32_t highest = -1;

    bool ok() const { return errors.empty(); }
    bool assembled(uint32_t address) const { return address < 0x10000 && origin[address].file >= 0; }
};

Program assemble_file(const std::string& path, const AssembleOptions& options);

}  // namespace asm6809
