// torvex-boardtest-roms --program PROGRAM.bin --out DIR GRAPHICS.txt...
// Writes the board-test ROM set DIR/T-1.ROM ... DIR/T-18.ROM from the
// assembled fixed-area program and the graphics sources. Nothing is written
// when an input is wrong.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/read_file.hpp"
#include "common/replace_file.hpp"
#include "machine/rom_set.hpp"
#include "services/tools/cannot_write.hpp"
#include "services/tools/help.hpp"
#include "tools/boardtest/graphics_source.hpp"
#include "tools/boardtest/rom_layout.hpp"

namespace boardtest {
namespace {

using namespace torvex;

constexpr char USAGE[] = "usage: torvex-boardtest-roms --program PROGRAM.bin --out DIR GRAPHICS.txt...\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"--program PROGRAM.bin", "the assembled fixed area $8000-$FFFF, 32,768 bytes"},
    {"--out DIR", "the folder of T-1.ROM ... T-18.ROM, made when missing"},
    {"GRAPHICS.txt...", "the graphics sources: tiles and sprites"},
};

// A tool of the build, described with the rest of what the build makes.
constexpr tools::ToolHelp HELP{.name = "torvex-boardtest-roms",
                               .usage = USAGE,
                               .lines = HELP_LINES,
                               .described_in = "docs/developing.md in the source tree"};

// Filled by parse_options(), which returns it only when all three fields are non-empty.
struct Options {
    std::string program;
    std::filesystem::path out;
    std::vector<std::string> graphics;
};

// Whatever is not an option counts as a graphics source, in the order given. A repeated --program
// or --out replaces the earlier value.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Without a value after it, the option falls through to the "--" branch below and is
        // refused like an unknown one.
        if (arg == "--program" && i + 1 < argc) {
            options.program = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.out = argv[++i];
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.graphics.push_back(arg);
        }
    }
    if (options.program.empty() || options.out.empty() || options.graphics.empty()) return std::nullopt;
    return options;
}

std::optional<std::string> read_file(const std::string& path) {
    std::string bytes;
    if (!read_whole_file(path, bytes)) return std::nullopt;
    return bytes;
}

// Returns the exit status for a wrong input, 1, so that main() can print and leave in one
// statement; wrong usage exits with 2.
int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

}  // namespace
}  // namespace boardtest

int main(int argc, char** argv) {
    using namespace boardtest;
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;

    const auto options = parse_options(argc, argv);
    if (!options) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    const auto program = read_file(options->program);
    if (!program) return fail(options->program + ": cannot be read");
    // The program is neither padded nor cut: it has to fill the fixed area exactly, and the
    // fixed-size span made from it below relies on this check.
    if (program->size() != PROGRAM_SIZE) {
        return fail(options->program + ": " + std::to_string(program->size()) +
                    " bytes; the fixed program area 0x8000-0xFFFF needs exactly 32768");
    }

    // One set and one error list serve all sources, so a tile drawn in two files is caught and
    // reported against the later one.
    GraphicsSet graphics;
    std::vector<std::string> errors;
    for (const std::string& file : options->graphics) {
        const auto text = read_file(file);
        if (!text) return fail(file + ": cannot be read");
        read_graphics_source(*text, file, graphics, errors);
    }
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    // Leaves only after every source has been read, so one run shows the mistakes of all of them,
    // and before the output folder is touched.
    if (!errors.empty()) return 1;

    // Copied because read_file() gives a string of char, while the layout takes a span of uint8_t.
    const std::vector<uint8_t> program_bytes(program->begin(), program->end());
    const RomSet roms = lay_out_rom_set(std::span<const uint8_t, PROGRAM_SIZE>(program_bytes.data(), PROGRAM_SIZE),
                                        graphics);
    // The result is not looked at: if the folder could not be made, writing the first file into it
    // fails and is reported there.
    std::error_code ignored;
    std::filesystem::create_directories(options->out, ignored);
    // Image i goes with name i. The loop stops at the first file that cannot be written; the ones
    // before it have been written by then.
    for (int i = 0; i < ROM_FILE_COUNT; ++i) {
        const auto path = options->out / rom_file_names[i];
        if (!replace_file(path.string(), roms[i].data(), roms[i].size())) {
            tools::report_cannot_write("torvex-boardtest-roms", path.string());
            return 1;
        }
    }
    return 0;
}
