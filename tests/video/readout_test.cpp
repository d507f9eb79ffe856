// The speed readout: white text on colour 0 at (240, 120), and a shorter
// readout leaves nothing of a longer one.
#include "video/readout.hpp"

#include <cstring>

#include "video/font_glyphs.hpp"
#include "video_fixture.hpp"


namespace video_test {
namespace {

using namespace torvex;

constexpr int STRIP_X = 240, STRIP_Y = 120, CELL = 8;

// How many pixels of character cell `cell` of the readout strip have colour.
int cell_pixels(int cell, int colour) {
    int count = 0;
    for (int y = STRIP_Y; y < STRIP_Y + CELL; ++y)
        for (int x = STRIP_X + CELL * cell; x < STRIP_X + CELL * (cell + 1); ++x) count += pixel(video_screen, x, y) == colour;
    return count;
}

TEST_F(VideoTest, ReadoutIsWhiteOnColourZeroInItsStrip) {
    clear_bitmap(video_screen, 0x33);
    draw_speed_readout("8/8/8  ");
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_GT(cell_pixels(cell, 255), 0) << cell;
        EXPECT_EQ(cell_pixels(cell, 255) + cell_pixels(cell, 0), CELL * CELL) << cell;
    }
    // Nothing above or below the strip, nor left of it.
    EXPECT_EQ(pixel(video_screen, 240, 119), 0x33);
    EXPECT_EQ(pixel(video_screen, 319, 128), 0x33);
    EXPECT_EQ(pixel(video_screen, 239, 124), 0x33);
}

TEST_F(VideoTest, ShorterReadoutLeavesNoDigitOfTheLongerOne) {
    clear_bitmap(video_screen, 0x33);
    draw_speed_readout("100/20/3  ");
    ASSERT_GT(cell_pixels(7, 255), 0);  // the 3
    draw_speed_readout("9/2/0  ");
    for (int cell = 5; cell < 10; ++cell) EXPECT_EQ(cell_pixels(cell, 0), CELL * CELL) << cell;
    EXPECT_GT(cell_pixels(4, 255), 0);  // the 0
}

// How many pixels the font inks for TEXT.
int inked_pixels(const char* text) {
    int count = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        for (const FontGlyph& glyph : FONT_GLYPHS) {
            if (glyph.code_point != static_cast<unsigned char>(*c)) continue;
            for (const uint8_t row : glyph.rows) count += __builtin_popcount(row);
        }
    }
    return count;
}

// How many pixels of the strip from X to the screen's right edge are white.
int white_pixels_from(int x) {
    int count = 0;
    for (int y = STRIP_Y; y < STRIP_Y + CELL; ++y)
        for (int column = x; column < 320; ++column) count += pixel(video_screen, column, y) == 255;
    return count;
}

struct LongReadoutCase {
    const char* name;
    const char* text;
    int cell;      // the narrower cells' width
    int left_out;  // the inked pixels the narrower cells leave out
};

class LongReadoutTest : public VideoTest, public ::testing::WithParamInterface<LongReadoutCase> {};

// Figures too many for the strip's ten cells are written in narrower ones,
// the last whole inside the screen, the strip's left edge kept. The font
// inks no figure's last column, nor the seventh of a 5.
TEST_P(LongReadoutTest, KeepsTheLastFigureWholeInsideTheScreen) {
    const LongReadoutCase& c = GetParam();
    clear_bitmap(video_screen, 0x33);
    draw_speed_readout(c.text);
    const int figures = static_cast<int>(std::strcspn(c.text, " "));
    const int last_cell = STRIP_X + c.cell * (figures - 1);
    EXPECT_EQ(white_pixels_from(last_cell), inked_pixels("5"));
    EXPECT_EQ(white_pixels_from(STRIP_X), inked_pixels(std::string(c.text, figures).c_str()) - c.left_out);
    EXPECT_EQ(pixel(video_screen, 239, 124), 0x33);
}

INSTANTIATE_TEST_SUITE_P(Readouts, LongReadoutTest,
                         // Cells of six leave out the seventh columns: of the
                         // slashes (a pixel each), of the 0 (five), of the 4 (two).
                         ::testing::Values(LongReadoutCase{"ElevenCharactersInCellsOfSeven", "3120/347/15  ", 7, 0},
                                           LongReadoutCase{"TwelveCharactersInCellsOfSix", "3120/3471/55  ", 6, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text whose figures fit, its blanks past the edge, is written as ever.
TEST_F(VideoTest, ReadoutWhoseFiguresFitIsUnchangedByItsBlanksPastTheEdge) {
    clear_bitmap(video_screen, 0x33);
    draw_speed_readout("1000/20/3");
    std::vector<uint8_t> fitting;
    for (int y = STRIP_Y; y < STRIP_Y + CELL; ++y)
        for (int x = STRIP_X; x < 320; ++x) fitting.push_back(pixel(video_screen, x, y));
    draw_speed_readout("1000/20/3  ");
    std::vector<uint8_t> with_blanks;
    for (int y = STRIP_Y; y < STRIP_Y + CELL; ++y)
        for (int x = STRIP_X; x < 320; ++x) with_blanks.push_back(pixel(video_screen, x, y));
    EXPECT_EQ(with_blanks, fitting);
}

}  // namespace
}  // namespace video_test
