// The speed readout: white text on colour 0 at (240, 120), and a shorter
// readout leaves nothing of a longer one.
#include "video/readout.hpp"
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

}  // namespace
}  // namespace video_test
