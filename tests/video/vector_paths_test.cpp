// Every vector path draws the same pixels as the portable one: random
// tilemaps and graphics through the layers, random scrolls through the
// whole frame, and the composition and the row copy over random rectangles
// (the copy also against a plain copy of each row).
#include <cstring>
#include <random>
#include <vector>

#include "support/case_names.hpp"
#include "video/layers.hpp"
#include "video/vector_paths.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

struct PathCase {
    const char* name;
    VectorPath path;
};

// There is no bounds check: x must be below the pitch and y below the height.
uint8_t& pixel_at(Surface* bitmap, int x, int y) { return bitmap->pixels[bitmap->pitch * y + x]; }

// A copy of pitch times height bytes, so it keeps its values when the bitmap is drawn again, and a
// stray write outside the expected area shows in a comparison.
std::vector<uint8_t> pixels_of(Surface* bitmap) {
    const uint8_t* const first = bitmap_pixels(bitmap);
    return {first, first + bitmap_pitch(bitmap) * bitmap->height};
}

class VectorPathTest : public VideoTest, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        if (!vector_path_available(GetParam().path)) GTEST_SKIP() << GetParam().name << ": this processor lacks it";
    }
    // The layers and the frame of the portable path are the reference of the others.
    bool is_reference() const { return GetParam().path == VectorPath::Portable; }
    // The chosen path is shared by the whole process and would otherwise stay in force for the
    // tests that follow.
    void TearDown() override { use_vector_path(best_vector_path()); }

    // Random graphics and a random memory image, every byte of both.
    void fill_at_random(unsigned seed) {
        // The same seed gives the same bytes, so a failure can be repeated. The scroll values in
        // the memory image become random as well, so a test that wants given scrolls sets them
        // afterwards.
        std::mt19937 random(seed);
        for (std::size_t i = 0; i < TILE_COUNT * DECODED_TILE_BYTES; ++i) tile_graphics[i] = random() % 16;
        for (std::size_t i = 0; i < SPRITE_TILE_COUNT * DECODED_TILE_BYTES; ++i) sprite_graphics[i] = random() % 16;
        for (std::size_t i = 0; i < MEMORY_IMAGE_SIZE; ++i) mem[i] = static_cast<uint8_t>(random());
    }

    // The work bitmap and the screen after a frame drawn by path.
    std::vector<uint8_t> frame_by(VectorPath path) {
        // An EXPECT, as the ASSERT macros return without a value and cannot stand in a function
        // that gives a vector.
        EXPECT_TRUE(use_vector_path(path));
        // Both bitmaps start cleared, so that pixels a path fails to draw are not hidden by those
        // of the frame before.
        clear_bitmap(work_bitmap);
        clear_bitmap(video_screen);
        draw_frame();
        std::vector<uint8_t> pixels = pixels_of(work_bitmap);
        const std::vector<uint8_t> screen = pixels_of(video_screen);
        pixels.insert(pixels.end(), screen.begin(), screen.end());
        return pixels;
    }
};

TEST_P(VectorPathTest, DrawsTheLayersOfRandomTilemapsAsThePortablePathDoes) {
    if (is_reference()) GTEST_SKIP() << "the portable path is the reference";
    fill_at_random(7);
    for (Surface* bitmap : {background_bitmap, foreground_bitmap, panel_bitmap}) clear_bitmap(bitmap);
    use_vector_path(VectorPath::Portable);
    draw_background();
    draw_panel_and_foreground();
    // Copies, taken before the same three bitmaps are cleared and drawn again by the path under
    // test.
    const std::vector<uint8_t> expected[] = {pixels_of(background_bitmap), pixels_of(foreground_bitmap),
                                             pixels_of(panel_bitmap)};
    for (Surface* bitmap : {background_bitmap, foreground_bitmap, panel_bitmap}) clear_bitmap(bitmap);
    use_vector_path(GetParam().path);
    draw_background();
    draw_panel_and_foreground();
    EXPECT_TRUE(pixels_of(background_bitmap) == expected[0]);
    EXPECT_TRUE(pixels_of(foreground_bitmap) == expected[1]);
    EXPECT_TRUE(pixels_of(panel_bitmap) == expected[2]);
}

TEST_P(VectorPathTest, DrawsRandomFramesAsThePortablePathDoes) {
    if (is_reference()) GTEST_SKIP() << "the portable path is the reference";
    // Seeds 0-23 keep their random scrolls; the 30 that follow take the widths 1 to 15, each once
    // at the left edge and once at the right.
    for (unsigned seed = 0; seed < 24 + 2 * 15; ++seed) {
        fill_at_random(100 + seed);
        layer_enabled = seed % 3 != 0;
        // Then scrolls that leave a piece 1-15 pixels wide at either edge
        // of the playfield, down to the bitmaps' last rows.
        if (seed >= 24) {
            // Seeds 24 and 25 give 1, seeds 52 and 53 give 15. For width 1 the left case sets the
            // background scroll to 256 - 1 = 255 and the foreground scroll to 255 - 17 = 238; the
            // right case sets them to 17 and 255 - 255 = 0.
            const int narrow = 1 + static_cast<int>(seed - 24) / 2;
            const bool left = seed % 2 == 0;
            mem[BG_SCROLL_X] = static_cast<uint8_t>(left ? 256 - narrow : 16 + narrow);
            mem[FG_SCROLL_X] = static_cast<uint8_t>(255 - (left ? 16 + narrow : 256 - narrow));
        }
        const std::vector<uint8_t> expected = frame_by(VectorPath::Portable);
        ASSERT_TRUE(frame_by(GetParam().path) == expected)
            << "scrolls " << int{mem[BG_SCROLL_X]} << ", " << int{mem[FG_SCROLL_X]} << ", " << int{mem[FG_SCROLL_Y]};
    }
}

TEST_P(VectorPathTest, ComposesEveryPixelByItsPen) {
    ASSERT_TRUE(use_vector_path(GetParam().path));
    std::mt19937 random(3);
    // Eight rows and the slack row the loads of a narrow piece may reach.
    constexpr std::size_t BYTES = BITMAP_PITCH * (8 + SLACK_ROWS);
    std::vector<uint8_t> under(BYTES), over(BYTES), to(BYTES);
    // Width 0 must write nothing. The widest piece leaves a divisor of 9 for left, and left +
    // width is at most BITMAP_PITCH - 1, so no piece runs into the next row.
    for (int width = 0; width <= BITMAP_PITCH - 9; ++width) {
        const int left = static_cast<int>(random() % (BITMAP_PITCH - width));
        for (uint8_t& byte : under) byte = static_cast<uint8_t>(random());
        // A third of the pixels are pen 0, in any bank.
        for (uint8_t& byte : over) byte = static_cast<uint8_t>(random() % 3 == 0 ? random() & 0xF0 : random());
        // Starts from what the destination already holds, so a byte written outside the piece
        // fails the comparison as well.
        std::vector<uint8_t> expected = to;
        for (int row = 0; row < 8; ++row)
            for (int x = left; x < left + width; ++x) {
                const int at = row * BITMAP_PITCH + x;
                // The pen is the low four bits: 0x30 lets the pixel under it through, 0x31
                // replaces it with the whole byte, bank included.
                expected[at] = (over[at] & 0x0F) != 0 ? over[at] : under[at];
            }
        video_kernels->compose_rows(to.data() + left, under.data() + left, over.data() + left, width, 8);
        ASSERT_TRUE(to == expected) << "width " << width << " from " << left;
        // Over itself, as the frame does with the background off.
        for (int row = 0; row < 8; ++row)
            for (int x = left; x < left + width; ++x) {
                const int at = row * BITMAP_PITCH + x;
                // After the first call these pixels already equal those of over, so an in-place
                // call that did nothing would pass. New random values force it to write them,
                // while the pen 0 pixels must keep what they hold.
                if ((over[at] & 0x0F) != 0) expected[at] = to[at] = static_cast<uint8_t>(random());
            }
        video_kernels->compose_rows(to.data() + left, to.data() + left, over.data() + left, width, 8);
        for (int row = 0; row < 8; ++row)
            for (int x = left; x < left + width; ++x) {
                const int at = row * BITMAP_PITCH + x;
                if ((over[at] & 0x0F) != 0) expected[at] = over[at];
            }
        ASSERT_TRUE(to == expected) << "in place, width " << width << " from " << left;
    }
}

TEST_P(VectorPathTest, CopiesRowsAsAPlainCopyOfEachRowDoes) {
    ASSERT_TRUE(use_vector_path(GetParam().path));
    std::mt19937 random(5);
    Surface* const from = create_memory_bitmap(SCREEN_WIDTH, 64);
    Surface* const by_rows = create_memory_bitmap(LAYER_SIDE, 64);
    Surface* const by_copy = create_memory_bitmap(LAYER_SIDE, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) pixel_at(from, x, y) = static_cast<uint8_t>(random() % 256);
    for (int width = 0; width <= LAYER_SIDE; ++width) {
        // Both offsets keep the piece inside its row, which needs LAYER_SIDE to be no larger than
        // SCREEN_WIDTH.
        const int sx = static_cast<int>(random() % (SCREEN_WIDTH - width + 1));
        const int dx = static_cast<int>(random() % (LAYER_SIDE - width + 1));
        // Offsets and height are at most 31, so the last row touched is 31 + 31 - 1 = 61 of rows
        // 0-63.
        const int sy = static_cast<int>(random() % 32), dy = static_cast<int>(random() % 32);
        const int height = static_cast<int>(random() % 32);
        clear_bitmap(by_rows, 0x5A);
        clear_bitmap(by_copy, 0x5A);
        for (int row = 0; row < height; ++row)
            std::memcpy(&pixel_at(by_rows, dx, dy + row), &pixel_at(from, sx, sy + row), width);
        video_kernels->copy_rows(bitmap_pixels(by_copy) + dy * LAYER_SIDE + dx, LAYER_SIDE,
                                 bitmap_pixels(from) + sy * SCREEN_WIDTH + sx, SCREEN_WIDTH, width, height);
        ASSERT_TRUE(pixels_of(by_copy) == pixels_of(by_rows)) << "width " << width << ", height " << height;
    }
    for (Surface* bitmap : {from, by_rows, by_copy}) destroy_memory_bitmap(bitmap);
}

// The portable path skips the two tests it is the reference of, but its composition and row copy
// are still checked against the plain loops.
INSTANTIATE_TEST_SUITE_P(Paths, VectorPathTest,
                         ::testing::Values(PathCase{"Portable", VectorPath::Portable}, PathCase{"Sse2", VectorPath::Sse2},
                                           PathCase{"Avx2", VectorPath::Avx2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace video_test
