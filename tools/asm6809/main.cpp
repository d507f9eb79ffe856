// torvex-asm [--allow-unimplemented] [--symbols FILE] [--origin ADDR --size N]
//            [--fill BYTE] -o OUTPUT SOURCE
// Assembles SOURCE into a raw binary image of the 6809 addresses from ADDR
// for N bytes. Errors go to stderr as FILE:LINE: error: MESSAGE; on any error
// nothing is written and the exit status is 1.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "asm6809.hpp"
#include "common/whole_number.hpp"
#include "image.hpp"
#include "tools/common/cannot_write.hpp"

namespace asm6809 {
namespace {

constexpr const char* USAGE =
    "usage: torvex-asm [--allow-unimplemented] [--symbols FILE] [--origin ADDR --size N] [--fill BYTE] "
    "-o OUTPUT SOURCE\n";

struct Settings {
    AssembleOptions options;
    OutputWindow window;
    std::string output, symbols, source;
};

// 0x.., $.. or decimal.
std::optional<uint32_t> parse_number(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    }
    return parse_whole_number<uint32_t>(text, 0, UINT32_MAX, base);
}

using OptionHandler = bool (*)(Settings& settings, std::string_view value);

struct Option {
    std::string_view name;
    bool takes_value;
    OptionHandler apply;
};

bool set_number(std::optional<uint32_t>& field, std::string_view value, uint32_t limit) {
    field = parse_number(value);
    return field && *field <= limit;
}

constexpr std::array<Option, 6> OPTIONS = {{
    {"--allow-unimplemented", false, [](Settings& s, std::string_view) { s.options.allow_unimplemented = true; return true; }},
    {"--symbols", true, [](Settings& s, std::string_view v) { s.symbols = v; return true; }},
    {"-o", true, [](Settings& s, std::string_view v) { s.output = v; return true; }},
    {"--origin", true, [](Settings& s, std::string_view v) { return set_number(s.window.origin, v, 0xFFFF); }},
    {"--size", true, [](Settings& s, std::string_view v) { return set_number(s.window.size, v, 0x10000); }},
    {"--fill", true, [](Settings& s, std::string_view v) {
         std::optional<uint32_t> fill;
         if (!set_number(fill, v, 0xFF)) return false;
         s.window.fill = static_cast<uint8_t>(*fill);
         return true;
     }},
}};

bool parse_command_line(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const Option* option = nullptr;
        for (const Option& candidate : OPTIONS) {
            if (candidate.name == argument) option = &candidate;
        }
        if (option == nullptr) {
            if (argument.starts_with("-") || !settings.source.empty()) {
                std::fprintf(stderr, "torvex-asm: unexpected argument '%s'\n", argv[i]);
                return false;
            }
            settings.source = argument;
            continue;
        }
        if (option->takes_value && i + 1 >= argc) {
            std::fprintf(stderr, "torvex-asm: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string_view value = option->takes_value ? std::string_view(argv[++i]) : std::string_view();
        if (!option->apply(settings, value)) {
            std::fprintf(stderr, "torvex-asm: bad value '%s' for %s\n", argv[i], option->name.data());
            return false;
        }
    }
    if (settings.output.empty() || settings.source.empty()) return false;
    const uint32_t origin = settings.window.origin.value_or(0);
    if (settings.window.size && origin + *settings.window.size > 0x10000) {
        std::fprintf(stderr, "torvex-asm: the output window ends beyond $FFFF\n");
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) tools::report_cannot_write("torvex-asm", path);
    return static_cast<bool>(file);
}

}  // namespace
}  // namespace asm6809

int main(int argc, char** argv) {
    using namespace asm6809;
    Settings settings;
    if (!parse_command_line(argc, argv, settings)) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    const Program program = assemble_file(settings.source, settings.options);
    std::vector<Diagnostic> errors = program.errors;
    const std::vector<uint8_t> image = build_image(program, settings.window, errors);
    for (const Diagnostic& diagnostic : errors) std::fprintf(stderr, "%s\n", format_diagnostic(diagnostic).c_str());
    if (!errors.empty()) return 1;
    if (!write_file(settings.output, std::string(image.begin(), image.end()))) return 1;
    if (!settings.symbols.empty() && !write_file(settings.symbols, symbol_listing(program))) return 1;
    return 0;
}
