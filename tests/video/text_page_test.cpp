// The page of text over the whole shown screen: each line of the text in
// lines of forty characters broken at the spaces, a line end starting a new
// one, white on colour 0 from the top, the rest of the shown screen cleared
// and the rows below it untouched; the video need not run.
#include "video/text_page.hpp"

#include <array>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "video/palette.hpp"

namespace text_page_test {
namespace {

using namespace torvex;

using test_support::PrintTo;
using Lines = std::vector<std::string>;

constexpr uint8_t BACKDROP = 0x33;  // what the screen holds before the page
constexpr int ROWS = SCREEN_HEIGHT + 8;

// A screen of the lent screen's width with a few rows below the shown ones.
struct Screen {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(SCREEN_WIDTH * ROWS, BACKDROP);
    Surface surface{pixels.data(), SCREEN_WIDTH, ROWS, SCREEN_WIDTH};

    uint8_t at(int x, int y) const { return pixels[SCREEN_WIDTH * y + x]; }

    bool cell_inked(int column, int line) const {
        for (int y = 0; y < GLYPH_SIDE; ++y)
            for (int x = 0; x < GLYPH_SIDE; ++x)
                if (at(GLYPH_SIDE * column + x, PAGE_LINE_HEIGHT * line + y) == READOUT_COLOUR) return true;
        return false;
    }
};

struct PageCase {
    const char* name;
    std::string text;
    Lines lines;
};

class TextPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(TextPageTest, ShowsTheLinesWhiteOnAClearedPage) {
    Screen screen;
    draw_text_page(&screen.surface, GetParam().text.c_str());
    const Lines& lines = GetParam().lines;
    for (int line = 0; line < PAGE_LINES; ++line) {
        const std::string shown = line < static_cast<int>(lines.size()) ? lines[line] : std::string();
        for (int column = 0; column < PAGE_LINE_CHARACTERS; ++column) {
            const bool character = column < static_cast<int>(shown.size()) && shown[column] != ' ';
            EXPECT_EQ(screen.cell_inked(column, line), character) << "line " << line << ", column " << column;
        }
    }
    int wrong = 0;
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const uint8_t p = screen.at(x, y);
            const bool right = y < SCREEN_HEIGHT ? p == 0 || p == READOUT_COLOUR : p == BACKDROP;
            if (!right && wrong++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{p};
        }
    }
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + "\n";
    return text;
}

const std::string FORTY = "Se buscaron en la carpeta /tmp/abcdefghi";
const std::string PATH = "/home/quien/.local/share/torvex/roms/que/no/cabe";

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPageTest,
    ::testing::Values(PageCase{"EmptyTextClearsThePage", "", {}},
                      PageCase{"OneLine", "T-7.ROM\n", {"T-7.ROM"}},
                      PageCase{"EachLineEndStartsALine", "T-7.ROM\nNo se encontraron\nSe buscaron",
                               {"T-7.ROM", "No se encontraron", "Se buscaron"}},
                      PageCase{"LineOfExactlyFortyCharacters", FORTY + "\n", {FORTY}},
                      PageCase{"LongerLineIsBrokenAtASpace", FORTY + "x\n",
                               {"Se buscaron en la carpeta", "/tmp/abcdefghix"}},
                      PageCase{"PathLongerThanALineIsCut", PATH, {PATH.substr(0, 40), PATH.substr(40)}},
                      PageCase{"LinesPastThePageAreLeftOut", repeated("abc", PAGE_LINES + 3),
                               Lines(PAGE_LINES, "abc")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace text_page_test
