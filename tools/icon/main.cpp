// torvex-icon [--png SIZE FILE]... [--window SIZE]... [--header FILE] SOURCE
// Draws the icon of SOURCE at each SIZE: a PNG file for each --png, and,
// with --header, the C++ header of the window's icon holding every --window
// size in the order given. Nothing is written when an input is wrong.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/read_file.hpp"
#include "common/replace_file.hpp"
#include "common/whole_number.hpp"
#include "services/tools/cannot_write.hpp"
#include "services/tools/help.hpp"
#include "tools/icon/icon_art.hpp"
#include "tools/icon/icon_sizes.hpp"
#include "tools/icon/rgba_png.hpp"
#include "tools/icon/window_icon_header.hpp"

namespace icon_tool {
namespace {

using namespace torvex;

constexpr char NAME[] = "torvex-icon";
constexpr char USAGE[] = "usage: torvex-icon [--png SIZE FILE]... [--window SIZE]... [--header FILE] SOURCE\n";

constexpr tools::HelpLine HELP_LINES[] = {
    {"--png SIZE FILE", "writes the icon SIZE pixels square as a PNG file"},
    {"--window SIZE", "a size of the window's icon in the header"},
    {"--header FILE", "writes the header of the window's icon"},
    {"SOURCE", "the icon's text art, as docs/icon/torvex-icon.txt"},
};

// A tool of the build, described with the icon's source.
constexpr tools::ToolHelp HELP{
    .name = NAME, .usage = USAGE, .lines = HELP_LINES, .described_in = "docs/icon/torvex-icon.txt"};

struct Output {
    int size = 0;
    std::string path;
};

// The header and the window sizes are either both given or both absent; parse_options refuses one
// without the other.
struct Options {
    std::vector<Output> pngs;
    std::vector<int> window_sizes;
    std::string header;
    std::string source;
};

std::optional<int> size_of(const char* text) { return parse_whole_number<int>(text, 1, 4096); }

// Nothing is returned for any argument it cannot use, and main then prints the usage. A repeated
// --header replaces the earlier one, while --png and --window add up.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Both values must be present before either is taken. An option short of its values
        // matches none of these branches and ends in the one that refuses every leading '-'.
        if (arg == "--png" && i + 2 < argc) {
            const std::optional<int> size = size_of(argv[++i]);
            if (!size) return std::nullopt;
            // For --png 48 a.png, the size was taken from the argument after the option and the
            // path from the one after that; the loop's own ++i then moves on to the next option.
            options.pngs.push_back({*size, argv[++i]});
        } else if (arg == "--window" && i + 1 < argc) {
            const std::optional<int> size = size_of(argv[++i]);
            if (!size) return std::nullopt;
            options.window_sizes.push_back(*size);
        } else if (arg == "--header" && i + 1 < argc) {
            options.header = argv[++i];
        } else if (arg.starts_with("-") || !options.source.empty()) {
            return std::nullopt;
        } else {
            options.source = arg;
        }
    }
    // A source alone passes: it is then read and checked, and nothing is written.
    if (options.source.empty() || options.header.empty() != options.window_sizes.empty()) return std::nullopt;
    return options;
}

// A finished output in memory. PNG bytes and header text are both kept as a string, so that main
// writes them in the same way.
struct Written {
    std::string path;
    std::string bytes;
};

// Every output made before any is written, so that a wrong size writes nothing.
std::optional<std::vector<Written>> make_outputs(const Options& options, const std::vector<SquarePicture>& arts) {
    std::vector<Written> outputs;
    // Reports a size that cannot be drawn, so callers only have to stop. With arts of sides 16 and
    // 32, size 40 is refused, as neither divides it.
    const auto icon = [&](int size) {
        std::optional<SquarePicture> picture = icon_of_size(arts, size);
        if (!picture) std::fprintf(stderr, "%s: no art of %s has a side that divides %d\n", NAME, options.source.c_str(), size);
        return picture;
    };
    for (const Output& png : options.pngs) {
        const std::optional<SquarePicture> picture = icon(png.size);
        if (!picture) return std::nullopt;
        const std::vector<uint8_t> bytes = encode_rgba_png(*picture);
        if (bytes.empty()) return std::nullopt;
        outputs.push_back({png.path, std::string(bytes.begin(), bytes.end())});
    }
    // Without a header there are no window sizes either, so the PNG files are all there is to
    // make.
    if (options.header.empty()) return outputs;
    // Keeps the order of the --window options, a repeated size included.
    std::vector<SquarePicture> window;
    for (const int size : options.window_sizes) {
        std::optional<SquarePicture> picture = icon(size);
        if (!picture) return std::nullopt;
        window.push_back(std::move(*picture));
    }
    const std::optional<std::string> header = window_icon_header(window, options.source);
    if (!header) {
        std::fprintf(stderr, "%s: the window's icon has more colours than its header can name\n", NAME);
        return std::nullopt;
    }
    outputs.push_back({options.header, *header});
    return outputs;
}

}  // namespace
}  // namespace icon_tool

// Each stage needs the one before it to have succeeded: options, source text, arts, outputs in
// memory, files. The status is 2 for wrong arguments, 1 for a source or output that fails, 0 when
// everything is written.
int main(int argc, char** argv) {
    using namespace icon_tool;
    // Asked before the options are parsed, since parse_options knows no help option and would
    // refuse it as an unknown '-' argument.
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string text;
    if (!read_whole_file(options->source, text)) {
        std::fprintf(stderr, "%s: cannot read %s\n", NAME, options->source.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    const std::vector<SquarePicture> arts = read_icon_source(text, options->source, errors);
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    // One mistake is enough to stop, even when other arts were read correctly: without the missing
    // art, a size might be drawn from a smaller one or not at all.
    if (!errors.empty()) return 1;

    const std::optional<std::vector<Written>> outputs = make_outputs(*options, arts);
    if (!outputs) return 1;
    for (const Written& output : *outputs) {
        // The first failure ends the run; files already replaced by then keep their new contents.
        if (!replace_file(output.path, output.bytes.data(), output.bytes.size())) {
            tools::report_cannot_write(NAME, output.path);
            return 1;
        }
    }
    return 0;
}
