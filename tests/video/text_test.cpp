// The video's text and rectangles draw the pixels the graphics library's
// own text routine (its 8 x 8 font) and rectangle fill draw: the glyph
// table is read from that font, and the readout, the message strip and the
// pictures keep every pixel they had.
#include "video/text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/case_names.hpp"

// The library last: its macros stay out of the headers above.
#include <allegro.h>

namespace text_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

constexpr int WIDTH = 96, HEIGHT = 24;
constexpr uint8_t BACKDROP = 0x33, INK = 255, PAPER = 0;

// A bitmap of the video's and one of the library's, both the backdrop.
struct TwoBitmaps {
    TwoBitmaps() {
        EXPECT_EQ(install_allegro(SYSTEM_NONE, &errno, std::atexit), 0);
        ours = create_memory_bitmap(WIDTH, HEIGHT);
        library = create_bitmap_ex(8, WIDTH, HEIGHT);
        clear_bitmap(ours, BACKDROP);
        clear_to_color(library, BACKDROP);
    }
    ~TwoBitmaps() {
        destroy_memory_bitmap(ours);
        destroy_bitmap(library);
    }
    ::testing::AssertionResult same_pixels() const {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (ours->pixels[ours->pitch * y + x] != getpixel(library, x, y))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }
    Surface* ours;
    BITMAP* library;
};

struct TextCase {
    const char* name;
    std::string text;
    int x, y;
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, IsDrawnAsTheLibrarysFontDrawsIt) {
    const TextCase& c = GetParam();
    TwoBitmaps bitmaps;
    const int width = draw_text(bitmaps.ours, c.text.c_str(), c.x, c.y, INK, PAPER);
    textout_ex(bitmaps.library, font, c.text.c_str(), c.x, c.y, INK, PAPER);
    EXPECT_EQ(width, text_length(font, c.text.c_str()));
    EXPECT_TRUE(bitmaps.same_pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextTest,
    ::testing::Values(TextCase{"Readout", "100/20/3  ", 4, 4}, TextCase{"Letters", "AZaz09 .,:;!?()%-", 0, 0},
                      TextCase{"SpanishLetters", "\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\x91\xC2\xBF", 1, 2},
                      TextCase{"LetterTheFontLacks", "a\xE4\xB8\x80z", 8, 8},
                      TextCase{"SequenceCutShort", "a\xC3(b\xE4\xB8", 8, 8},
                      TextCase{"ContinuationByteFirst", "a\x80z", 8, 8},
                      TextCase{"CutAtTheRightAndBottomEdges", "Estado 0 guardado", 40, 20},
                      TextCase{"CutAtTheLeftAndTopEdges", "Ranura 9", -5, -3}),
    [](const auto& info) { return std::string(info.param.name); });

struct RectangleCase {
    const char* name;
    int x1, y1, x2, y2;
};

class RectangleTest : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleTest, IsFilledAsTheLibraryFillsIt) {
    const RectangleCase& c = GetParam();
    TwoBitmaps bitmaps;
    fill_rectangle(bitmaps.ours, c.x1, c.y1, c.x2, c.y2, PAPER);
    rectfill(bitmaps.library, c.x1, c.y1, c.x2, c.y2, PAPER);
    EXPECT_TRUE(bitmaps.same_pixels());
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RectangleTest,
                         ::testing::Values(RectangleCase{"Inside", 3, 4, 50, 10},
                                           RectangleCase{"CornersInEitherOrder", 50, 10, 3, 4},
                                           RectangleCase{"LeftCornerBeyondTheRightEdge", WIDTH + 10, 2, WIDTH - 1, 9},
                                           RectangleCase{"BeyondEveryEdge", -4, -4, WIDTH + 4, HEIGHT + 4},
                                           RectangleCase{"OnePixel", 7, 7, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace text_test
