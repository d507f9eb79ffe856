// torvex-asm [--allow-unimplemented] [--symbols FILE] [--origin ADDR --size N]
//            [--fill BYTE] -o OUTPUT SOURCE
// Assembles SOURCE into a raw binary image of the 6809 addresses from ADDR
// (hexadecimal, as every tool reads an address) for N bytes (decimal, or
// hexadecimal after "$" or "0x", as the source writes numbers; so is BYTE).
// Errors go to stderr as FILE:LINE: error: MESSAGE; on any error nothing is
// written and the exit status is 1. An output that names an input or the
// other output is such an error.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm6809.hpp"
#include "common/replace_file.hpp"
#include "file_identity.hpp"
#include "image.hpp"
#include "services/tools/cannot_write.hpp"
#include "services/tools/help.hpp"
#include "services/tools/numbers.hpp"

namespace asm6809 {
namespace {

using namespace torvex;

constexpr const char* USAGE =
    "usage: torvex-asm [--allow-unimplemented] [--symbols FILE] [--origin ADDR --size N] [--fill BYTE] "
    "-o OUTPUT SOURCE\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"-o OUTPUT", "the image to write"},
    {"SOURCE", "the source to assemble"},
    {"--symbols FILE", "writes a line NAME $HHHH per label, sorted"},
    {"--origin ADDR", "first address of the image, hex: 8000, $8000, 0x8000"},
    {"--size N", "bytes in the image, decimal or hex after $ or 0x"},
    {"--fill BYTE", "the byte of unassembled addresses, as N (default $FF)"},
    {"--allow-unimplemented", "assembles the forms the interpreter stops on"},
};

constexpr tools::ToolHelp HELP{.name = "torvex-asm", .usage = USAGE, .lines = HELP_LINES};

struct Settings {
    AssembleOptions options;
    OutputWindow window;
    std::string output, symbols, source;
};

using OptionHandler = bool (*)(Settings& settings, std::string_view value);

struct Option {
    std::string_view name;
    bool takes_value;
    OptionHandler apply;
};

bool set_number(std::optional<uint32_t>& field, std::string_view value, uint32_t most) {
    field = tools::parse_source_number(value, most);
    return field.has_value();
}

constexpr std::array<Option, 6> OPTIONS = {{
    {"--allow-unimplemented", false, [](Settings& s, std::string_view) { s.options.allow_unimplemented = true; return true; }},
    {"--symbols", true, [](Settings& s, std::string_view v) { s.symbols = v; return true; }},
    {"-o", true, [](Settings& s, std::string_view v) { s.output = v; return true; }},
    {"--origin", true, [](Settings& s, std::string_view v) {
         const std::optional<uint16_t> origin = tools::parse_address(v);
         if (origin) s.window.origin = *origin;
         return origin.has_value();
     }},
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
                std::fprintf(stderr, "torvex-asm: unexpected argument '%s'\n", tools::escaped(argument).c_str());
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
            std::fprintf(stderr, "torvex-asm: bad value '%s' for %s\n", tools::excerpt(value).c_str(),
                         option->name.data());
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

bool names_no_input(const char* option, const std::string& output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        if (same_file(output, input)) {
            std::fprintf(stderr, "torvex-asm: %s %s names the input %s\n", option, tools::escaped(output).c_str(),
                         tools::escaped(input).c_str());
            return false;
        }
    }
    return true;
}

// Every output that would replace an input (the source or an included file)
// or the other output is reported; true when there is none.
bool outputs_apart(const Settings& settings, const std::vector<std::string>& inputs) {
    bool apart = names_no_input("-o", settings.output, inputs);
    if (settings.symbols.empty()) return apart;
    apart = names_no_input("--symbols", settings.symbols, inputs) && apart;
    if (same_file(settings.output, settings.symbols)) {
        std::fprintf(stderr, "torvex-asm: -o and --symbols name the same file %s\n",
                     tools::escaped(settings.symbols).c_str());
        apart = false;
    }
    return apart;
}

struct Output {
    std::string path;
    const void* bytes;
    std::size_t size;
    PendingFile pending;
};

// Every output is complete beside its path before any replaces its old
// file, so one that cannot be written leaves the others as they were.
bool write_outputs(std::vector<Output>& outputs) {
    for (Output& output : outputs) {
        if (!prepare_file(output.path, output.bytes, output.size, output.pending)) {
            tools::report_cannot_write("torvex-asm", output.path);
            for (Output& prepared : outputs) discard_file(prepared.pending);
            return false;
        }
    }
    // Once a commit fails, the outputs after it are not committed either.
    bool written = true;
    for (Output& output : outputs) {
        if (!written) {
            discard_file(output.pending);
        } else if (!commit_file(output.pending)) {
            tools::report_cannot_write("torvex-asm", output.path);
            written = false;
        }
    }
    return written;
}

}  // namespace
}  // namespace asm6809

int main(int argc, char** argv) {
    using namespace asm6809;
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;
    Settings settings;
    if (!parse_command_line(argc, argv, settings)) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    const Program program = assemble_file(settings.source, settings.options);
    std::vector<Diagnostic> errors = program.errors;
    const std::vector<uint8_t> image = build_image(program, settings.window, errors);
    for (const Diagnostic& diagnostic : errors) std::fprintf(stderr, "%s\n", format_diagnostic(diagnostic).c_str());
    const bool apart = outputs_apart(settings, program.files);
    if (!errors.empty() || !apart) return 1;
    const std::string listing = symbol_listing(program);
    std::vector<Output> outputs;
    outputs.push_back({settings.output, image.data(), image.size(), {}});
    if (!settings.symbols.empty()) outputs.push_back({settings.symbols, listing.data(), listing.size(), {}});
    return write_outputs(outputs) ? 0 : 1;
}
