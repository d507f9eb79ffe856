// The masked copy skips pen 0 of every colour bank and copies every other
// pixel unchanged, whatever the width, the alignment and the position.
#include <allegro.h>

#include <random>

#include "support/case_names.hpp"
#include "video/masked_copy.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using test_support::PrintTo;

// Checks masked_copy on rectangles of many sizes and positions, copying from the foreground bitmap
// into the work bitmap. Both are filled with known values first, and after the copy the whole work
// bitmap is compared, so a write outside the rectangle is found as well. The foreground must stay
// unchanged, since the expected pixels are read from it afterwards.
struct CopyCase {
    const char* name;
    int sx, sy, dx, dy, w, h;
};

class MaskedCopyTest : public VideoTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(MaskedCopyTest, CopiesExactlyThePixelsWhosePenIsNotZero) {
    const CopyCase& c = GetParam();
    // Seeded from the size, so each case sees the same pixels on every run.
    std::mt19937 random(c.w * 1000 + c.h);
    for (int y = 0; y < LAYER_SIDE; ++y)
        for (int x = 0; x < LAYER_SIDE; ++x) {
            // A third of the pixels are pen 0, in any bank (0x00, 0x10, ... 0xF0).
            const uint8_t value = static_cast<uint8_t>(random());
            putpixel(foreground_bitmap, x, y, random() % 3 == 0 ? value & 0xF0 : value);
        }
    // A formula of the position, so the old value can be computed again below without keeping a
    // copy.
    for (int y = 0; y < WORK_HEIGHT; ++y)
        for (int x = 0; x < WORK_WIDTH; ++x) putpixel(work_bitmap, x, y, (x * 3 + y * 5) & 0xFF);

    masked_copy(foreground_bitmap, work_bitmap, c.sx, c.sy, c.dx, c.dy, c.w, c.h);

    int wrong = 0;
    for (int y = 0; y < WORK_HEIGHT; ++y)
        for (int x = 0; x < WORK_WIDTH; ++x) {
            const bool inside = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
            // The source is read only inside the rectangle; elsewhere the shifted coordinates
            // could fall outside the bitmap.
            const int source = inside ? getpixel(foreground_bitmap, c.sx + x - c.dx, c.sy + y - c.dy) : 0;
            const int expected = inside && (source & 0x0F) != 0 ? source : (x * 3 + y * 5) & 0xFF;
            // The counter sits behind the && and so counts every mismatch, while only the first
            // five are printed.
            if (getpixel(work_bitmap, x, y) != expected && wrong++ < 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << getpixel(work_bitmap, x, y) << ", expected "
                              << expected;
            }
        }
    EXPECT_EQ(wrong, 0);
}

// Widths lie around multiples of 8: 7 is one short, 13 leaves a tail of 5, and 55 is six eights
// and 7.
INSTANTIATE_TEST_SUITE_P(Rectangles, MaskedCopyTest,
                         ::testing::Values(CopyCase{"WidthZeroCopiesNothing", 0, 0, 8, 40, 0, 256},
                                           CopyCase{"HeightZeroCopiesNothing", 0, 0, 8, 40, 240, 0},
                                           CopyCase{"OnePixel", 17, 3, 100, 200, 1, 1},
                                           CopyCase{"NarrowerThanAWord", 1, 2, 9, 41, 7, 9},
                                           CopyCase{"ExactlyAWord", 0, 0, 8, 40, 8, 3},
                                           CopyCase{"WordAndATail", 3, 0, 13, 40, 13, 5},
                                           CopyCase{"FullForegroundRows", 15, 0, 8, 40, 240, 256},
                                           CopyCase{"WrappedPart", 0, 0, 248, 40, 8, 256},
                                           CopyCase{"OddSizesAtOddPlaces", 201, 77, 5, 123, 55, 97}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace video_test
