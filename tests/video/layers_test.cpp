// The tile layers: where each tilemap entry's cell lies, which tile and
// colour bank its attribute byte selects, which panel entries are drawn, and
// what a layer drawn again after its entries changed shows.
#include <random>
#include <vector>

#include "support/case_names.hpp"
#include "video/layers.hpp"
#include "video/tile_attributes.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// True when the 8 x 8 cell at (left, top) of a layer holds the pattern of
// tile, coloured with 16 x bank.
::testing::AssertionResult cell_shows(Surface* bitmap, int left, int top, uint32_t tile, int bank) {
    // Stops at the first wrong pixel and reports it, so a failing cell gives one message and not
    // up to 64.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A layer pixel is the bank in the high four bits and the pen in the low four: bank 7
            // with pen 3 is 0x73.
            const int expected = 16 * bank + pattern_pen(tile, x, y);
            const int actual = pixel(bitmap, left + x, top + y);
            if (actual != expected)
                return ::testing::AssertionFailure() << "pixel (" << left + x << ", " << top + y << ") is " << actual
                                                     << ", tile " << tile << " in bank " << bank << " gives " << expected;
        }
    return ::testing::AssertionSuccess();
}

// What the tests need to treat the three layers alike. The bitmap is held as the address of its
// global pointer and followed only inside a test, since these constants are initialised before any
// fixture has run.
struct Layer {
    const char* name;
    uint32_t codes, attributes;
    Surface** bitmap;
    void (*draw)();
};

// The tests recognise the background by the address of this object, so a case must point at it and
// not at a copy. Foreground and panel share one draw function, which draws both.
const Layer BACKGROUND{"Background", BG_CODES, BG_ATTRIBUTES, &background_bitmap, draw_background};
const Layer FOREGROUND{"Foreground", FG_CODES, FG_ATTRIBUTES, &foreground_bitmap, draw_panel_and_foreground};
const Layer PANEL{"Panel", PANEL_CODES, PANEL_ATTRIBUTES, &panel_bitmap, draw_panel_and_foreground};

// Entries run down a column, 32 to a run, and the runs go from right to left: left = 248 - 8 x
// (entry / 32), top = 8 x (entry % 32). Entry 36 is the fifth of run 1, so it lies at (240, 32);
// entry 1023 ends the last run at (0, 248).
struct PlacementCase {
    const char* name;
    const Layer* layer;
    int entry;
    int left, top;
};

class CellPlacementTest : public VideoTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CellPlacementTest, EntryFillsItsCell) {
    const PlacementCase& c = GetParam();
    // The same code byte means different tiles: background codes count from tile 0, foreground and
    // panel codes from FOREGROUND_FIRST_TILE, 6,144.
    const uint32_t first_tile = c.layer == &BACKGROUND ? 0 : FOREGROUND_FIRST_TILE;
    fill_pattern(tile_graphics, first_tile + 0x5A);
    mem[c.layer->codes + c.entry] = 0x5A;
    mem[c.layer->attributes + c.entry] = 0x02;  // colour bank 7 in foreground and panel
    c.layer->draw();
    // The background takes no colour from the attribute and stays in bank 6; the other two read
    // 0x02 as bank 7.
    const int bank = c.layer == &BACKGROUND ? 6 : 7;
    EXPECT_TRUE(cell_shows(*c.layer->bitmap, c.left, c.top, first_tile + 0x5A, bank));
    // Every other cell shows tile 0 (all pen 0) of its own colour bank.
    const int other_bank = c.layer == &BACKGROUND ? 6 : 2;
    // Looks at one neighbour, the cell to the right, wrapping from column 248 to 0. Its attribute
    // is 0, which is bank 2 in foreground and panel, so the pixel is 0x20 there and 0x60 in the
    // background.
    EXPECT_EQ(pixel(*c.layer->bitmap, (c.left + 8) % 256, c.top), 16 * other_bank);
}

// The cases take the corners of the map, where a swapped or mirrored axis shows, and the step from
// one run to the next. The panel's use only entries 0 to 4 of a run, the ones it draws.
INSTANTIATE_TEST_SUITE_P(
    Entries, CellPlacementTest,
    ::testing::Values(PlacementCase{"BackgroundEntry0", &BACKGROUND, 0, 248, 0},
                      PlacementCase{"BackgroundEntry31", &BACKGROUND, 31, 248, 248},
                      PlacementCase{"BackgroundEntry32", &BACKGROUND, 32, 240, 0},
                      PlacementCase{"BackgroundEntry1023", &BACKGROUND, 1023, 0, 248},
                      PlacementCase{"ForegroundEntry0", &FOREGROUND, 0, 248, 0},
                      PlacementCase{"ForegroundEntry31", &FOREGROUND, 31, 248, 248},
                      PlacementCase{"ForegroundEntry32", &FOREGROUND, 32, 240, 0},
                      PlacementCase{"ForegroundEntry1023", &FOREGROUND, 1023, 0, 248},
                      PlacementCase{"PanelEntry4", &PANEL, 4, 248, 32}, PlacementCase{"PanelEntry992", &PANEL, 992, 0, 0},
                      PlacementCase{"PanelEntry36", &PANEL, 36, 240, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoTest, PanelDrawsOnlyTheFirstFiveEntriesOfEachRun) {
    // Tiles the panel must not show get pen 9, so a wrongly drawn entry gives 0x29 where 0x21,
    // bank 2 with pen 1, is expected.
    for (uint32_t tile = FOREGROUND_FIRST_TILE; tile < FOREGROUND_FIRST_TILE + 256; ++tile) fill_pen(tile_graphics, tile, 9);
    fill_pen(tile_graphics, FOREGROUND_FIRST_TILE, 1);
    // Entries 5-31 of every run point at tile 6,144 + 1; entries 0-4 at tile 6,144.
    for (int n = 0; n < 1024; ++n) mem[PANEL_CODES + n] = n % 32 < 5 ? 0 : 1;
    draw_panel_and_foreground();
    for (int y = 0; y < PANEL_HEIGHT; ++y)
        for (int x = 0; x < PANEL_WIDTH; ++x) ASSERT_EQ(pixel(panel_bitmap, x, y), 0x21) << x << "," << y;
}

struct AttributeCase {
    const char* name;
    const Layer* layer;
    uint8_t attribute;
    uint32_t tile;  // for code byte 0x11
    int bank;
};

class TileAttributeTest : public VideoTest, public ::testing::WithParamInterface<AttributeCase> {};

// Entry 33 is the second of run 1, so its cell is at (240, 8). Only the expected tile gets a
// pattern here; a wrongly chosen tile shows a different cell.
TEST_P(TileAttributeTest, SelectsTileAndColourBank) {
    const AttributeCase& c = GetParam();
    fill_pattern(tile_graphics, c.tile);
    mem[c.layer->codes + 33] = 0x11;
    mem[c.layer->attributes + 33] = c.attribute;
    c.layer->draw();
    EXPECT_TRUE(cell_shows(*c.layer->bitmap, 240, 8, c.tile, c.bank));
}

// In the background, bits 7, 3, 4, 5 and 6 are worth tile banks 1, 2, 4, 8 and 16, a bank being
// 256 tiles. In the foreground bit 5 is worth 8 and also flips the 16 that bit 6 gives: alone it
// makes 24, tile 6,144 + 24 x 256 = 12,288, while both together leave 8, tile 8,192. Colour bits
// 00, 01, 10 and 11 pick banks 2, 5, 7 and 3, an order no arithmetic on the bits should replace.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TileAttributeTest,
    ::testing::Values(AttributeCase{"BackgroundBit7IsTileBank1", &BACKGROUND, 0x80, 256 + 0x11, 6},
                      AttributeCase{"BackgroundBit3IsTileBank2", &BACKGROUND, 0x08, 512 + 0x11, 6},
                      AttributeCase{"BackgroundBit4IsTileBank4", &BACKGROUND, 0x10, 1024 + 0x11, 6},
                      AttributeCase{"BackgroundBit5IsTileBank8", &BACKGROUND, 0x20, 2048 + 0x11, 6},
                      AttributeCase{"BackgroundBit6IsTileBank16", &BACKGROUND, 0x40, 4096 + 0x11, 6},
                      AttributeCase{"BackgroundAllBitsAreTileBank31InColourBank6", &BACKGROUND, 0xFF, 7936 + 0x11, 6},
                      AttributeCase{"ForegroundBit5AloneIsTileBank24", &FOREGROUND, 0x20, 12288 + 0x11, 2},
                      AttributeCase{"ForegroundBit6AloneIsTileBank16", &FOREGROUND, 0x40, 10240 + 0x11, 2},
                      AttributeCase{"ForegroundBits6And5CancelInTileBankBit4", &FOREGROUND, 0x60, 8192 + 0x11, 2},
                      AttributeCase{"ForegroundBit7IsTileBank1", &FOREGROUND, 0x80, 6400 + 0x11, 2},
                      AttributeCase{"ForegroundAllBitsAreTileBank15InColourBank3", &FOREGROUND, 0xFF, 9984 + 0x11, 3},
                      AttributeCase{"ForegroundColourBits01AreBank5", &FOREGROUND, 0x01, 6144 + 0x11, 5},
                      AttributeCase{"ForegroundColourBits10AreBank7", &FOREGROUND, 0x02, 6144 + 0x11, 7},
                      AttributeCase{"ForegroundColourBits11AreBank3", &FOREGROUND, 0x03, 6144 + 0x11, 3},
                      AttributeCase{"ForegroundBit2IsNotUsed", &FOREGROUND, 0x04, 6144 + 0x11, 2},
                      AttributeCase{"PanelIgnoresBits2To7", &PANEL, 0xFE, 6144 + 0x11, 7},
                      AttributeCase{"PanelColourBits11AreBank3", &PANEL, 0x03, 6144 + 0x11, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Pen 0 is opaque when a layer is drawn: the cell must read 0x60, the bank's first colour, and not
// keep what was there. Only composing the frame treats the foreground's pen 0 as see-through.
TEST_F(VideoTest, TileOfPenZeroFillsItsCellWithTheBankColour) {
    fill_pen(tile_graphics, 0x33, 0);
    mem[BG_CODES + 100] = 0x33;
    draw_background();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(background_bitmap, 248 - 8 * 3 + x, 8 * 4 + y), 0x60);
}

// Copies the three bitmaps into one vector, because the next draw overwrites them. The panel gives
// only its PANEL_HEIGHT rows, the other two LAYER_SIDE rows.
std::vector<uint8_t> layer_pixels() {
    std::vector<uint8_t> pixels;
    for (const auto& [bitmap, rows] : {std::pair{background_bitmap, LAYER_SIDE}, std::pair{foreground_bitmap, LAYER_SIDE},
                                      std::pair{panel_bitmap, PANEL_HEIGHT}}) {
        const uint8_t* const first = bitmap_pixels(bitmap);
        pixels.insert(pixels.end(), first, first + BITMAP_PITCH * rows);
    }
    return pixels;
}

void draw_layers() {
    draw_background();
    draw_panel_and_foreground();
}

// Redrawing only changed cells must give the same picture as drawing them all. Each round changes
// up to three bytes, draws, keeps the pixels, then forces a whole draw and compares. Changes add
// up over the rounds, so later ones start from maps already altered.
TEST_F(VideoTest, LayersDrawnAgainAfterSomeEntriesChangedShowWhatAWholeDrawShows) {
    std::mt19937 random(11);
    // With a pattern in every tile, a cell left stale after its code changed can be told from a
    // fresh one.
    for (uint32_t tile = 0; tile < TILE_COUNT; ++tile) fill_pattern(tile_graphics, tile);
    const uint32_t maps[] = {BG_CODES, BG_ATTRIBUTES, FG_CODES, FG_ATTRIBUTES, PANEL_CODES, PANEL_ATTRIBUTES};
    for (const uint32_t map : maps)
        for (int n = 0; n < 1024; ++n) mem[map + n] = static_cast<uint8_t>(random());
    // Gives the first round an already drawn picture to update; without it that round would draw
    // everything anyway.
    draw_layers();
    for (int round = 0; round < 40; ++round) {
        // A few entries anywhere, some rounds none.
        for (int change = static_cast<int>(random() % 4); change > 0; --change)
            mem[maps[random() % 6] + random() % 1024] = static_cast<uint8_t>(random());
        draw_layers();
        const std::vector<uint8_t> drawn_again = layer_pixels();
        // Has to come after the pixels were kept and before the next draw: it drops the record of
        // what was drawn, so that draw covers each cell again.
        forget_drawn_layers();
        draw_layers();
        ASSERT_TRUE(layer_pixels() == drawn_again) << "round " << round;
    }
}

// Entry 100 of a layer is entry 4 of run 3: the cell at (224, 32).
TEST_F(VideoTest, CellWhoseBytesAreAsTheyWereIsNotDrawnAgain) {
    // The pattern makes the later redraw recognisable, and bank 6 keeps its pixels in 0x60 to
    // 0x6F, away from the 0xEE planted below.
    fill_pattern(tile_graphics, 5);
    mem[BG_CODES + 100] = 5;
    draw_background();
    // Written straight into the bitmap at row 32, column 224, the cell's first pixel. The draw
    // compares map bytes and not pixels, so it cannot notice; had it redrawn the cell, 0xEE would
    // be gone.
    bitmap_pixels(background_bitmap)[32 * BITMAP_PITCH + 224] = 0xEE;
    draw_background();
    EXPECT_EQ(pixel(background_bitmap, 224, 32), 0xEE);
    // A bit the background does not read: the byte changed all the same.
    mem[BG_ATTRIBUTES + 100] = 0x01;
    draw_background();
    // The whole pattern is back, planted pixel included, still in bank 6: the new attribute bit
    // caused the redraw but changed neither tile nor colour.
    EXPECT_TRUE(cell_shows(background_bitmap, 224, 32, 5, 6));
}

}  // namespace
}  // namespace video_test
