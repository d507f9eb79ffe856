// Assembling sources held in memory, for the assembler's tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm6809.hpp"
#include "image.hpp"

namespace asm6809_test {

using asm6809::assemble_file;
using asm6809::AssembleOptions;
using asm6809::build_image;
using asm6809::Diagnostic;
using asm6809::format_diagnostic;
using asm6809::MAX_ERRORS;
using asm6809::OutputWindow;
using asm6809::Program;
using asm6809::symbol_listing;

using SourceFiles = std::map<std::string, std::string>;

inline Program assemble_sources(const SourceFiles& files, const std::string& main, bool allow_unimplemented = false) {
    AssembleOptions options;
    options.allow_unimplemented = allow_unimplemented;
    options.read_file = [&files](const std::string& path, std::string& contents) {
        const auto found = files.find(path);
        if (found == files.end()) return false;
        contents = found->second;
        return true;
    };
    return assemble_file(main, options);
}

inline Program assemble_text(const std::string& source, bool allow_unimplemented = false) {
    return assemble_sources({{"test.asm", source}}, "test.asm", allow_unimplemented);
}

// The assembled bytes from the lowest to the highest assembled address.
inline std::vector<uint8_t> image_of(const Program& program) {
    std::vector<Diagnostic> errors;
    return build_image(program, OutputWindow{}, errors);
}

// Every error as "FILE:LINE: error: MESSAGE", one per line.
inline std::string error_text(const Program& program) {
    std::string text;
    for (const Diagnostic& d : program.errors) text += format_diagnostic(d) + "\n";
    return text;
}

}  // namespace asm6809_test
