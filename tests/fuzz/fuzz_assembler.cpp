// The assembler on hostile sources: the input cut at its first NUL bytes
// into a main source and up to three files it may INCLUDE (a.asm, b.asm,
// c.asm beside it, and a folder named sub), written to a scratch folder;
// then the image of a random output window, the symbol listing and the
// error lines.
//
// Input: options, the window's origin (word), size (three bytes) and fill
// byte, then the sources.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "asm6809.hpp"
#include "fuzz_input.hpp"
#include "image.hpp"
#include "scratch_folder.hpp"

namespace fuzz {
namespace {

constexpr uint8_t OPTION_ALLOW_UNIMPLEMENTED = 0x01;
constexpr uint8_t OPTION_ORIGIN = 0x02;
constexpr uint8_t OPTION_SIZE = 0x04;
constexpr uint32_t WINDOW_SIZE_LIMIT = 0x10000;
constexpr const char* SOURCE_NAMES[] = {"main.asm", "a.asm", "b.asm", "c.asm"};
constexpr std::size_t SOURCE_COUNT = std::size(SOURCE_NAMES);

const std::string& source_folder() {
    static const std::string folder = scratch_folder() + "/asm";
    return folder;
}

// The last source keeps any further NUL bytes as they are.
std::vector<std::span<const uint8_t>> split_sources(std::span<const uint8_t> bytes) {
    std::vector<std::span<const uint8_t>> sources;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size() && sources.size() + 1 < SOURCE_COUNT; ++i) {
        if (bytes[i] != 0) continue;
        sources.push_back(bytes.subspan(start, i - start));
        start = i + 1;
    }
    sources.push_back(bytes.subspan(start));
    return sources;
}

void lay_out_sources(std::span<const uint8_t> bytes) {
    put_folder(source_folder());
    put_folder(source_folder() + "/sub");
    const auto sources = split_sources(bytes);
    for (std::size_t i = 0; i < sources.size(); ++i) put_file(source_folder() + "/" + SOURCE_NAMES[i], sources[i]);
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    Input input{data, size};
    const uint8_t options = take_byte(input);
    const uint16_t origin = take_word(input);
    const uint32_t window_size = take_number(input, WINDOW_SIZE_LIMIT);
    const uint8_t fill = take_byte(input);
    lay_out_sources(take_rest(input));

    asm6809::AssembleOptions assemble_options;
    assemble_options.allow_unimplemented = (options & OPTION_ALLOW_UNIMPLEMENTED) != 0;
    asm6809::Program program = asm6809::assemble_file(source_folder() + "/" + SOURCE_NAMES[0], assemble_options);

    asm6809::OutputWindow window;
    if (options & OPTION_ORIGIN) window.origin = origin;
    if (options & OPTION_SIZE) window.size = window_size;
    window.fill = fill;
    asm6809::build_image(program, window, program.errors);
    asm6809::symbol_listing(program);
    for (const asm6809::Diagnostic& diagnostic : program.errors) asm6809::format_diagnostic(diagnostic);
    return 0;
}
