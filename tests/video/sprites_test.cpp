// The sprite lists: placement, size, mirroring, hiding, the list's end and
// limit, painter's order, clipping and tiles beyond the set.
#include <vector>

#include "support/case_names.hpp"
#include "video/sprites.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// Sprite pixels here are a base of 0x00 or 0x40 plus a pen, so this value cannot be mistaken for a
// drawn one.
constexpr uint8_t UNTOUCHED = 0xEE;

// One 8 x 8 tile of an expected picture, placed by its top left corner in work bitmap pixels. The
// corner may lie off the bitmap, since expected_work does the clipping.
struct Cell {
    int left, top;
    uint32_t tile;
};

class SpritesTest : public VideoTest {
protected:
    // The base set-up runs first. Tiles are then patterned by number, which lets expected_work
    // predict them through pattern_pen, and the work bitmap is cleared so that stray drawing
    // shows.
    void SetUp() override {
        VideoTest::SetUp();
        for (uint32_t tile = 0; tile < SPRITE_TILE_COUNT; ++tile) fill_pattern(sprite_graphics, tile);
        clear_bitmap(work_bitmap, UNTOUCHED);
    }

    // Writes entry n, counted from 0, as code low byte, code high bits, x byte, y byte and control
    // byte. It adds no end marker: the tests count on the memory after their last entry being
    // zero.
    static void entry(uint32_t list, int n, std::vector<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), &mem[list + SPRITE_ENTRY_BYTES * n]);
    }

    // The work pixels a set of cells leaves, pen 0 showing what was there.
    static std::vector<uint8_t> expected_work(const std::vector<Cell>& cells, uint8_t colour, bool mirrored) {
        std::vector<uint8_t> work(WORK_WIDTH * WORK_HEIGHT, UNTOUCHED);
        // Cells are painted in the order given, so a later one would cover an earlier one where
        // they overlap.
        for (const Cell& c : cells)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Mirroring here only reverses the pixels inside a tile. The cells must
                    // already have been moved by mirrored(), so the two are used together.
                    const uint8_t pen = pattern_pen(c.tile, mirrored ? 7 - x : x, y);
                    const int wx = c.left + x, wy = c.top + y;
                    // Only the left and bottom edges are clipped. Cells must stay within the right
                    // edge, or their pixels would run on into the next row; the rightmost sprite,
                    // at x = 240, ends at column 255.
                    if (pen != 0 && wx >= 0 && wy < WORK_HEIGHT) work[wy * WORK_WIDTH + wx] = colour + pen;
                }
        return work;
    }

    static ::testing::AssertionResult work_is(const std::vector<uint8_t>& expected) {
        int wrong = 0;
        auto failure = ::testing::AssertionFailure();
        for (int y = 0; y < WORK_HEIGHT; ++y)
            for (int x = 0; x < WORK_WIDTH; ++x) {
                const int e = expected[y * WORK_WIDTH + x], a = pixel(work_bitmap, x, y);
                // The first five differences are spelled out and the rest only counted, which
                // keeps a failure readable when a whole sprite is wrong.
                if (e != a && wrong++ < 5) failure << "(" << x << ", " << y << ") is " << a << ", expected " << e << "; ";
            }
        if (wrong == 0) return ::testing::AssertionSuccess();
        return failure << wrong << " pixels differ";
    }
};

// Entry (0x10, 0x00, 0x80, 0x40, byte 4): code 16, x = 119, y = 104.
std::vector<Cell> small_sprite_cells(uint32_t t) {
    // Tiles run down the right half first, then down the left half. The callers pass t = 64 for
    // code 16, four tiles to a code, plus any offset for the list or bit 6.
    return {{127, 104, t}, {127, 112, t + 1}, {119, 104, t + 2}, {119, 112, t + 3}};
}

std::vector<Cell> large_sprite_cells(uint32_t t) {
    std::vector<Cell> cells;
    // The four 16 x 16 groups follow the same order, right pair and then left pair. The left pair
    // starts 16 columns before x, so the area is columns 103 to 134 and rows 104 to 135.
    const int anchors[4][2] = {{119, 104}, {119, 120}, {103, 104}, {103, 120}};
    for (uint32_t g = 0; g < 4; ++g)
        for (const Cell& c : small_sprite_cells(t + 4 * g)) {
            cells.push_back({c.left - 119 + anchors[g][0], c.top - 104 + anchors[g][1], c.tile});
        }
    return cells;
}

// Mirroring reflects the area left to right: column X goes to 2x + 15 - X
// (16 x 16) or 2x - 1 - X (32 x 32).
std::vector<Cell> mirrored(std::vector<Cell> cells, int reflect) {
    // A cell's right edge, left + 7, becomes its new left edge. With reflect = 2 * 119 + 15 = 253,
    // the cell at 127 moves to 253 - 134 = 119.
    for (Cell& c : cells) c.left = reflect - (c.left + 7);
    return cells;
}

// A control byte and list with the picture they must give. An empty cell list means that nothing
// may be drawn.
struct FormCase {
    const char* name;
    uint32_t list;
    uint8_t control;
    std::vector<Cell> cells;
    uint8_t colour;
    bool mirrored;
};

class SpriteFormTest : public SpritesTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SpriteFormTest, DrawsItsCellsAndNothingElse) {
    const FormCase& c = GetParam();
    entry(c.list, 0, {0x10, 0x00, 0x80, 0x40, c.control});
    draw_sprites();
    EXPECT_TRUE(work_is(expected_work(c.cells, c.colour, c.mirrored)));
}

// Code 16 starts at tile 64; list 1 adds 8192, giving 8256, and bit 6 adds 4096. Bits 4 and 5
// mirror only when they differ. Control 0x86 sets bits 1, 2 and 7, which must have no effect.
INSTANTIATE_TEST_SUITE_P(
    Forms, SpriteFormTest,
    ::testing::Values(
        FormCase{"SmallInListTwoUsesColourBank4", SPRITE_LIST_2, 0x00, small_sprite_cells(64), 0x40, false},
        FormCase{"SmallInListOneAddsTheTileOffset", SPRITE_LIST_1, 0x00, small_sprite_cells(8256), 0x00, false},
        FormCase{"Bit4AloneMirrors", SPRITE_LIST_2, 0x10, mirrored(small_sprite_cells(64), 2 * 119 + 15), 0x40, true},
        FormCase{"Bit5AloneMirrors", SPRITE_LIST_2, 0x20, mirrored(small_sprite_cells(64), 2 * 119 + 15), 0x40, true},
        FormCase{"Bits4And5TogetherDoNotMirror", SPRITE_LIST_2, 0x30, small_sprite_cells(64), 0x40, false},
        FormCase{"Bit6AddsTiles", SPRITE_LIST_2, 0x40, small_sprite_cells(64 + 4096), 0x40, false},
        FormCase{"Bit3MakesItLarge", SPRITE_LIST_2, 0x08, large_sprite_cells(64), 0x40, false},
        FormCase{"LargeMirrored", SPRITE_LIST_2, 0x18, mirrored(large_sprite_cells(64), 2 * 119 - 1), 0x40, true},
        FormCase{"UnusedBitsChangeNothing", SPRITE_LIST_1, 0x86, small_sprite_cells(8256), 0x00, false},
        FormCase{"Bit0Hides", SPRITE_LIST_2, 0x01, {}, 0x40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpritesTest, LargeMirroredPutsTheFirstTileAtTheLeftDrawnRightToLeft) {
    entry(SPRITE_LIST_2, 0, {0x10, 0x00, 0x80, 0x40, 0x18});
    draw_sprites();
    for (int x = 0; x < 8; ++x) {
        // The first tile's cell at 127 reflects to 237 - 134 = 103. This is worked out without
        // mirrored() or expected_work, so it also checks those helpers.
        const uint8_t pen = pattern_pen(64, 7 - x, 1);
        EXPECT_EQ(pixel(work_bitmap, 103 + x, 105), pen == 0 ? UNTOUCHED : 0x40 + pen) << x;
    }
}

// The anchor x, y is read only when shown is true.
struct PositionCase {
    const char* name;
    uint8_t x_byte, y_byte;
    bool shown;
    int x, y;
};

class SpritePositionTest : public SpritesTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(SpritePositionTest, AnchorsOrHides) {
    const PositionCase& c = GetParam();
    entry(SPRITE_LIST_2, 0, {0x01, 0x00, c.x_byte, c.y_byte, 0x00});
    draw_sprites();
    std::vector<Cell> cells;
    if (c.shown) cells = {{c.x + 8, c.y, 4}, {c.x + 8, c.y + 8, 5}, {c.x, c.y, 6}, {c.x, c.y + 8, 7}};
    EXPECT_TRUE(work_is(expected_work(cells, 0x40, false)));
}

// The anchor is x = 247 - x byte and y = y byte + 40, and x bytes outside 7 to 239 hide the
// sprite. Y byte 250 gives row 290: the upper cells keep rows 290 to 295, and the lower ones start
// at 298, below the bitmap.
INSTANTIATE_TEST_SUITE_P(Positions, SpritePositionTest,
                         ::testing::Values(PositionCase{"XByte6Hides", 6, 0x40, false, 0, 0},
                                           PositionCase{"XByte7IsColumn240", 7, 0x40, true, 240, 104},
                                           PositionCase{"XByte239IsColumn8", 239, 0x40, true, 8, 104},
                                           PositionCase{"XByte240Hides", 240, 0x40, false, 0, 0},
                                           PositionCase{"YByte0IsRow40", 100, 0, true, 147, 40},
                                           PositionCase{"YByte255IsRow295AndClipsBelow", 100, 255, true, 147, 295},
                                           PositionCase{"YByte250ClipsTheLowerCells", 100, 250, true, 147, 290}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpritesTest, LargeSpriteCrossingColumnZeroDropsWhatLiesLeftOfIt) {
    // x = 12: the area is columns -4 ... 27.
    entry(SPRITE_LIST_2, 0, {0x10, 0x00, 235, 0x40, 0x08});
    draw_sprites();
    std::vector<Cell> cells = large_sprite_cells(64);
    // Moves the cells from x = 119 to x = 12, so the left groups start at 103 - 107 = -4 and lose
    // four columns.
    for (Cell& c : cells) c.left -= 119 - 12;
    EXPECT_TRUE(work_is(expected_work(cells, 0x40, false)));
}

TEST_F(SpritesTest, MirroredLargeSpriteCrossingColumnZeroDropsWhatLiesLeftOfIt) {
    entry(SPRITE_LIST_1, 0, {0x10, 0x00, 237, 0x40, 0x28});  // x = 10, mirrored
    draw_sprites();
    std::vector<Cell> cells = large_sprite_cells(8256);
    // The shift comes before the mirroring because the reflection 2 * 10 - 1 is about the new x.
    // The area stays at columns -6 to 25, but the first group now lies on the left and is the one
    // cut.
    for (Cell& c : cells) c.left -= 119 - 10;
    EXPECT_TRUE(work_is(expected_work(mirrored(cells, 2 * 10 - 1), 0x00, true)));
}

TEST_F(SpritesTest, HiddenEntryLetsTheListGoOn) {
    entry(SPRITE_LIST_2, 0, {0x10, 0x00, 0x80, 0x40, 0x01});
    entry(SPRITE_LIST_2, 1, {0x10, 0x00, 0x80, 0x40, 0x00});
    draw_sprites();
    EXPECT_TRUE(work_is(expected_work(small_sprite_cells(64), 0x40, false)));
}

TEST_F(SpritesTest, AllZeroEntryEndsTheList) {
    entry(SPRITE_LIST_2, 0, {0x10, 0x00, 0x80, 0x40, 0x00});
    // Entry 1 is left as zeros. This one would appear at x = 183 if the list were read past it.
    entry(SPRITE_LIST_2, 2, {0x10, 0x00, 0x40, 0x40, 0x00});
    draw_sprites();
    EXPECT_TRUE(work_is(expected_work(small_sprite_cells(64), 0x40, false)));
}

TEST_F(SpritesTest, OnlyTheFirstHundredEntriesAreExamined) {
    // 99 hidden entries, then one shown at x = 119, then one at x = 55.
    for (int n = 0; n < 99; ++n) entry(SPRITE_LIST_2, n, {0x10, 0x00, 0x40, 0x40, 0x01});
    // Index 99 is the hundredth entry and the last one read. Hidden entries count towards the
    // limit, or entry 100 would be drawn too.
    entry(SPRITE_LIST_2, 99, {0x10, 0x00, 0x80, 0x40, 0x00});
    entry(SPRITE_LIST_2, 100, {0x10, 0x00, 0xC0, 0x40, 0x00});
    draw_sprites();
    EXPECT_TRUE(work_is(expected_work(small_sprite_cells(64), 0x40, false)));
}

TEST_F(SpritesTest, LaterEntriesAndListTwoCoverEarlierOnes) {
    // Three sprites at one place: list 1 entries 0 and 1, then list 2.
    fill_pen(sprite_graphics, 8192 + 0, 3);
    // Codes 0, 1 and 2 start at tiles 0, 4 and 8, with 8192 added for list 1, so the pen seen
    // tells which sprite is on top.
    fill_pen(sprite_graphics, 8192 + 4, 5);
    fill_pen(sprite_graphics, 8, 7);
    entry(SPRITE_LIST_1, 0, {0x00, 0x00, 0x80, 0x40, 0x00});
    entry(SPRITE_LIST_1, 1, {0x01, 0x00, 0x80, 0x40, 0x00});
    entry(SPRITE_LIST_2, 0, {0x02, 0x00, 0x80, 0x40, 0x00});
    draw_sprites();
    EXPECT_EQ(pixel(work_bitmap, 127, 104), 0x47);  // tile t of each: list 2 on top
    fill_pen(sprite_graphics, 8, 0);
    // Without this clear, the 0x47 from the first drawing would still show through the now
    // transparent sprite.
    clear_bitmap(work_bitmap, UNTOUCHED);
    draw_sprites();
    EXPECT_EQ(pixel(work_bitmap, 127, 104), 0x05);  // list 2 transparent: the later list-1 entry
}

TEST_F(SpritesTest, TilesBeyondTheSetAreNotDrawn) {
    // List 1, code 2045, large: tiles 16,372 ... 16,387; the last group lies beyond the set.
    entry(SPRITE_LIST_1, 0, {0xFD, 0x07, 0x80, 0x40, 0x08});
    // List 1, code 1024 with bit 6: tile 16,384 onwards, nothing to draw.
    entry(SPRITE_LIST_1, 1, {0x00, 0x04, 0x40, 0x40, 0x40});
    draw_sprites();
    std::vector<Cell> cells = large_sprite_cells(16372);
    // Cells come four to a group, so the first twelve are tiles 16,372 to 16,383 and the four
    // dropped are the lower left group.
    cells.resize(12);
    EXPECT_TRUE(work_is(expected_work(cells, 0x00, false)));
}

TEST_F(SpritesTest, CodeUsesOnlyTheLowThreeBitsOfByteOne) {
    // 0xF8 sets only bits 3 to 7, so the code must still be 16.
    entry(SPRITE_LIST_2, 0, {0x10, 0xF8, 0x80, 0x40, 0x00});
    draw_sprites();
    EXPECT_TRUE(work_is(expected_work(small_sprite_cells(64), 0x40, false)));
}

}  // namespace
}  // namespace video_test
