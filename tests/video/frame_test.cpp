// Composing a drawn frame: the scrolled background, the panel, the masked
// foreground with its two scroll cases, the background switch, sprites on
// top, and the copies that fold it all onto the screen.
#include <random>
#include <vector>

#include "support/case_names.hpp"
#include "video/layers.hpp"
#include "video/palette.hpp"
#include "video/sprites.hpp"
#include "video/tile_attributes.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// A marker no tile layer can produce: their pixels come from colour banks 2, 3, 5, 6 and 7, so
// 0xEE left on the screen means that no copy wrote there.
constexpr uint8_t SCREEN_BEFORE = 0xEE;

struct ScrollCase {
    const char* name;
    uint8_t bg_scroll_x, fg_scroll_x, fg_scroll_y;
};

class FrameTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Random pens in every tile and random tilemaps: a pixel taken from the
        // wrong place shows a different value almost everywhere.
        std::mt19937 random(7);
        // Pen 0 is among the sixteen, so about one foreground pixel in sixteen lets the background
        // through and both outcomes of playfield_expected get used.
        for (std::size_t i = 0; i < TILE_COUNT * DECODED_TILE_BYTES; ++i) tile_graphics[i] = random() % 16;
        for (uint32_t address : {BG_ATTRIBUTES, FG_ATTRIBUTES, PANEL_ATTRIBUTES})
            for (uint32_t n = 0; n < 0x800; ++n) mem[address + n] = static_cast<uint8_t>(random());
        clear_bitmap(video_screen, SCREEN_BEFORE);
    }

    // Work pixel (8 + j, 40 + i) against the layer rules, given the layer bitmaps as drawn.
    static int playfield_expected(const ScrollCase& c, int j, int i) {
        // The shift s runs against the register: 0xFF gives 0, 0xF0 gives 15, 0xEF gives 16. Up to
        // 15 the rows scroll by v, and s + j reaches 254 at most, so the columns need no wrap.
        // From 16 on the columns wrap and v has no effect.
        const int s = 255 - c.fg_scroll_x, v = c.fg_scroll_y;
        const int fg = s <= 15 ? pixel(foreground_bitmap, s + j, (v + i) % 256) : pixel(foreground_bitmap, (s + j) % 256, i);
        // The low four bits, the pen, decide alone: 0x50 lets the background through although it
        // is not zero, 0x51 covers it.
        if ((fg & 0x0F) != 0) return fg;
        return layer_enabled ? pixel(background_bitmap, (c.bg_scroll_x + j) % 256, i) : 0;
    }

    // The playfield is read from work pixel (8, 40) on. The panel strip above it is cut into three
    // pieces of 80 x 40, stacked on the right of the screen: screen (312, 80) lies in the third,
    // so it reads work pixel (8 + 160 + 72, 0) = (240, 0).
    static void check_screen_folds_work() {
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                // Holds for x >= 240 with y >= 120, where neither copy reaches.
                int expected = SCREEN_BEFORE;
                if (x < 240) {
                    expected = pixel(work_bitmap, 8 + x, 40 + y);
                } else if (y < 120) {
                    expected = pixel(work_bitmap, 8 + 80 * (y / 40) + (x - 240), y % 40);
                }
                ASSERT_EQ(pixel(video_screen, x, y), expected) << "screen (" << x << ", " << y << ")";
            }
    }
};

class ScrollTest : public FrameTest, public ::testing::WithParamInterface<ScrollCase> {};

// The expected value has no sprite term, so this relies on the sprite lists showing nothing.
TEST_P(ScrollTest, PlayfieldShowsTheScrolledLayers) {
    const ScrollCase& c = GetParam();
    mem[BG_SCROLL_X] = c.bg_scroll_x;
    mem[FG_SCROLL_X] = c.fg_scroll_x;
    mem[FG_SCROLL_Y] = c.fg_scroll_y;
    draw_frame();
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 240; ++j) ASSERT_EQ(pixel(work_bitmap, 8 + j, 40 + i), playfield_expected(c, j, i)) << j << "," << i;
    check_screen_folds_work();
}

// 0xF0 and 0xEF stand on either side of the switch between the two foreground cases, both with row
// scroll 77, which only the first may show. In BothMidway 0x53 gives s = 172, so the foreground
// wraps at j = 84 and the background, at 131, wraps at j = 125.
INSTANTIATE_TEST_SUITE_P(
    Scrolls, ScrollTest,
    ::testing::Values(ScrollCase{"NoScroll", 0, 0xFF, 0}, ScrollCase{"BackgroundAtTheLastSingleCopy", 15, 0xFF, 0},
                      ScrollCase{"BackgroundAtTheFirstWrap", 16, 0xFF, 0},
                      ScrollCase{"BackgroundWrapsAlmostWhole", 255, 0xFF, 0},
                      ScrollCase{"ForegroundRowScrollAtItsLastColumnOffset", 0, 0xF0, 77},
                      ScrollCase{"ForegroundRowScrollByOneRowLess", 0, 0xFF, 255},
                      ScrollCase{"ForegroundColumnWrapIgnoresTheRowScroll", 0, 0xEF, 77},
                      ScrollCase{"ForegroundColumnWrapAlmostWhole", 100, 0x00, 255},
                      ScrollCase{"BothMidway", 131, 0x53, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, BackgroundAtScroll255ShowsColumn255First) {
    mem[BG_SCROLL_X] = 255;
    mem[FG_SCROLL_X] = 0xFF;
    std::memset(&mem[FG_ATTRIBUTES], 0, 0x400);
    std::memset(&mem[FG_CODES], 0, 0x400);
    // Zeroed codes and attributes point the whole foreground at this tile; all pen 0, it leaves
    // only the background to be seen.
    fill_pen(tile_graphics, FOREGROUND_FIRST_TILE, 0);
    draw_frame();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pixel(work_bitmap, 8, 40 + i), pixel(background_bitmap, 255, i));
        EXPECT_EQ(pixel(work_bitmap, 9, 40 + i), pixel(background_bitmap, 0, i));
        // The last playfield column, j = 239: (255 + 239) % 256 = 238.
        EXPECT_EQ(pixel(work_bitmap, 247, 40 + i), pixel(background_bitmap, 238, i));
    }
}

TEST_F(FrameTest, BackgroundSwitchedOffLeavesColourZeroUnderTheForeground) {
    layer_enabled = false;
    // Background pixels lie in 0x60 to 0x6F, so 0xAB stays only if the layer is not drawn.
    clear_bitmap(background_bitmap, 0xAB);
    mem[FG_SCROLL_X] = 0xFF;
    draw_frame();
    const ScrollCase still{"", 0, 0xFF, 0};
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 240; ++j) ASSERT_EQ(pixel(work_bitmap, 8 + j, 40 + i), playfield_expected(still, j, i));
    EXPECT_EQ(pixel(background_bitmap, 100, 100), 0xAB);  // not drawn either
    check_screen_folds_work();
}

TEST_F(FrameTest, PanelIsCopiedOpaqueAndUnscrolled) {
    // Scrolls that would visibly move the panel if its copy used them.
    mem[BG_SCROLL_X] = 77;
    mem[FG_SCROLL_X] = 0x00;
    mem[FG_SCROLL_Y] = 200;
    fill_pen(tile_graphics, FOREGROUND_FIRST_TILE + 9, 0);
    // Entry 64 starts run 2, hence column 248 - 8 x 2 = 232. Its pixels are 0x50, which a masked
    // copy would skip.
    mem[PANEL_CODES + 64] = 9;
    mem[PANEL_ATTRIBUTES + 64] = 0x01;  // pen 0 of colour bank 5 in cell (232, 0)
    draw_frame();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 248; ++x) ASSERT_EQ(pixel(work_bitmap, 8 + x, y), pixel(panel_bitmap, x, y)) << x << "," << y;
    // Panel column 232 is work column 240, shown in the third piece.
    EXPECT_EQ(pixel(panel_bitmap, 232, 0), 0x50);
    EXPECT_EQ(pixel(video_screen, 312, 80), 0x50);
    // Panel column 239 is the last one shown.
    EXPECT_EQ(pixel(video_screen, 319, 119), pixel(panel_bitmap, 239, 39));
    check_screen_folds_work();
}

TEST_F(FrameTest, SpritesCoverTheForegroundAndThePaletteIsLoaded) {
    mem[FG_SCROLL_X] = 0xFF;
    fill_pen(sprite_graphics, 64, 9);
    const uint8_t sprite[5] = {0x10, 0x00, 0x80, 0x40, 0x00};  // list 2, tile 64 at (127, 104)
    std::memcpy(&mem[SPRITE_LIST_2], sprite, sizeof sprite);
    // A colour takes two bytes, so colour 0x49 starts at offset 0x92. The value 31 is loaded as
    // red 62.
    mem[PALETTE_RAM + 2 * 0x49] = 0x1F;
    draw_frame();
    EXPECT_EQ(pixel(work_bitmap, 127, 104), 0x49);
    // Undoes the playfield's offset of (8, 40) in the work bitmap.
    EXPECT_EQ(pixel(video_screen, 127 - 8, 104 - 40), 0x49);
    const DisplayPalette& loaded = display_palette;
    EXPECT_EQ(loaded[0x49].r, 62);
    EXPECT_EQ(loaded[255].g, 63);
}

// Random bytes everywhere also give arbitrary scrolls, sprite lists and palette, so the frame is
// drawn from values no other test sets up.
TEST_F(FrameTest, DrawingLeavesTheMemoryImageAsItWas) {
    std::mt19937 random(11);
    for (uint32_t a = 0; a < ADDRESS_SPACE; ++a) mem[a] = static_cast<uint8_t>(random());
    std::vector<uint8_t> before(mem, mem + MEMORY_IMAGE_SIZE);
    draw_frame();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), mem));
}

}  // namespace
}  // namespace video_test
