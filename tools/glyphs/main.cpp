// torvex-glyphs HEADER
// Reads every letter of the graphics library's 8 x 8 font, as its text
// routine draws it into a memory bitmap, and writes the C++ header of the
// video's glyph table (see src/video/font_glyph.hpp). The library needs no
// display for it. Nothing is written when a letter is not an 8 x 8 cell of
// ink and paper.
#include <allegro.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/replace_file.hpp"
#include "services/tools/cannot_write.hpp"
#include "services/tools/help.hpp"
#include "video/font_glyph.hpp"

namespace glyphs_tool {
namespace {

using namespace torvex;

constexpr char NAME[] = "torvex-glyphs";
constexpr char USAGE[] = "usage: torvex-glyphs HEADER\n";
constexpr tools::HelpLine HELP_LINES[] = {{"HEADER", "writes the glyph table of the library's 8 x 8 font"}};
// A tool of the build, described with the table it writes.
constexpr tools::ToolHelp HELP{
    .name = NAME, .usage = USAGE, .lines = HELP_LINES, .described_in = "src/video/font_glyph.hpp"};

constexpr int INK = 255, PAPER = 0, UNDRAWN = 7;

using Rows = std::array<uint8_t, GLYPH_SIDE>;

// The letter of CODE_POINT as the library draws it: one bit a pixel, set
// where it is inked; nothing when it is not a cell of ink and paper.
std::optional<Rows> drawn_letter(BITMAP* cell, int code_point) {
    char text[16];
    usetc(text + usetc(text, code_point), 0);
    if (text_length(font, text) != GLYPH_SIDE || text_height(font) != GLYPH_SIDE) return std::nullopt;
    clear_to_color(cell, UNDRAWN);
    textout_ex(cell, font, text, 0, 0, INK, PAPER);
    Rows rows{};
    for (int y = 0; y < GLYPH_SIDE; ++y) {
        for (int x = 0; x < GLYPH_SIDE; ++x) {
            const int pixel = getpixel(cell, x, y);
            if (pixel != INK && pixel != PAPER) return std::nullopt;
            if (pixel == INK) rows[y] |= 0x80 >> x;
        }
    }
    return rows;
}

std::string glyph_text(int code_point, const Rows& rows) {
    char text[96];
    std::snprintf(text, sizeof text, "{0x%04X, {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}}",
                  code_point, rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]);
    return text;
}

// Every character from the font's first to its last that it shows as a
// letter of its own; the others show the missing glyph, which the table
// holds once.
std::optional<std::string> glyph_header() {
    BITMAP* cell = create_bitmap_ex(8, GLYPH_SIDE, GLYPH_SIDE);
    if (cell == nullptr) return std::nullopt;
    const std::optional<Rows> missing = drawn_letter(cell, allegro_404_char);
    std::string header =
        "// The letters of the graphics library's 8 x 8 font, read from it by torvex-glyphs.\n"
        "#pragma once\n\n#include \"video/font_glyph.hpp\"\n\nnamespace torvex {\n\n";
    std::string table;
    int letters = 0;
    for (int code_point = get_font_range_begin(font, -1); missing && code_point <= get_font_range_end(font, -1) + 1;
         ++code_point) {
        const std::optional<Rows> letter = drawn_letter(cell, code_point);
        if (!letter) {
            std::fprintf(stderr, "%s: U+%04X is not an 8 x 8 letter of ink and paper\n", NAME, code_point);
            destroy_bitmap(cell);
            return std::nullopt;
        }
        if (*letter == *missing) continue;
        table += "    " + glyph_text(code_point, *letter) + ",\n";
        ++letters;
    }
    destroy_bitmap(cell);
    if (!missing || letters == 0) return std::nullopt;
    header += "inline constexpr FontGlyph MISSING_GLYPH" + glyph_text(allegro_404_char, *missing) + ";\n";
    return header + "\ninline constexpr FontGlyph FONT_GLYPHS[] = {\n" + table + "};\n\n}  // namespace torvex\n";
}

}  // namespace
}  // namespace glyphs_tool

int main(int argc, char** argv) {
    using namespace glyphs_tool;
    if (const std::optional<int> answered = tools::answer_help_or_version(argc, argv, HELP)) return *answered;
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "%s: the graphics library cannot start\n", NAME);
        return 1;
    }
    const std::optional<std::string> header = glyph_header();
    if (!header) {
        std::fprintf(stderr, "%s: the font's letters cannot be read\n", NAME);
        return 1;
    }
    if (!replace_file(argv[1], header->data(), header->size())) {
        tools::report_cannot_write(NAME, argv[1]);
        return 1;
    }
    return 0;
}
