// The graphics sources kept with the project read without a mistake and
// hold what the board-test program draws with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/case_names.hpp"
#include "tools/boardtest/graphics_source.hpp"
#include "tools/boardtest/upright.hpp"

namespace boardtest_test {
namespace {

using namespace boardtest;
using test_support::PrintTo;

// Reads the project's graphics sources once into a shared set and checks the tiles and sprites in
// it. The tests get the set through committed(), which loads it on first use, and look tiles up by
// number, so they depend on how fonts, background tiles and sprite lists are laid out. Mistakes in
// the sources are collected while reading and checked by a test of their own. Foreground tiles
// count from this number: glyph code 20 hex is tile 6144 + 32 = 6176.
constexpr int FOREGROUND_FIRST_TILE = 6144;

struct Committed {
    GraphicsSet graphics;
    std::vector<std::string> errors;
    int files = 0;
};

// All the .txt files go into one GraphicsSet, so files that write the same tile clash as two
// blocks in one file would. Directory order is unspecified, and which of two such blocks is kept
// can therefore vary.
Committed read_committed() {
    Committed c;
    for (const auto& entry : std::filesystem::directory_iterator(TORVEX_BOARDTEST_GRAPHICS)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        read_graphics_source(text.str(), entry.path().filename().string(), c.graphics, c.errors);
        ++c.files;
    }
    return c;
}

// The static is filled on the first call and then shared as const, so no test can change what
// another sees.
const Committed& committed() {
    static const Committed c = read_committed();
    return c;
}

ArtRows solid(char pen, int side) { return ArtRows(side, std::string(side, pen)); }

TEST(CommittedGraphicsTest, ReadWithoutMistakes) {
    // Without this, a directory holding no .txt file would pass with an empty error list.
    EXPECT_GE(committed().files, 1);
    EXPECT_EQ(committed().errors, std::vector<std::string>{});
}

TEST(CommittedGraphicsTest, FontHasEveryGlyphFromSpaceToUnderscore) {
    for (int code = 0x20; code <= 0x5F; ++code) {
        const int n = FOREGROUND_FIRST_TILE + code;
        EXPECT_TRUE(committed().graphics.written_by(TileSet::Tiles, n)) << "glyph 0x" << std::hex << code;
        for (const std::string& row : set_tile(committed().graphics, TileSet::Tiles, n)) {
            // Font rows may hold only the background '.' and pen 1.
            EXPECT_EQ(row.find_first_not_of(".1"), std::string::npos) << "glyph 0x" << std::hex << code;
        }
    }
}

TEST(CommittedGraphicsTest, SolidTilesOfEveryPen) {
    // The index is the pen number: '.' is pen 0 and 'F' pen 15.
    const std::string pens = ".123456789ABCDEF";
    for (int pen = 0; pen < 16; ++pen) {
        EXPECT_EQ(set_tile(committed().graphics, TileSet::Tiles, pen), solid(pens[pen], 8)) << "background " << pen;
        EXPECT_EQ(set_tile(committed().graphics, TileSet::Tiles, FOREGROUND_FIRST_TILE + 0x80 + pen),
                  solid(pens[pen], 8))
            << "foreground " << pen;
    }
}

TEST(CommittedGraphicsTest, BackgroundPatternsDifferFromEachOther) {
    for (int a = 0x10; a < 0x20; ++a) {
        EXPECT_TRUE(committed().graphics.written_by(TileSet::Tiles, a)) << a;
        // Starting at a + 1 compares each pair once and never a tile with itself.
        for (int b = a + 1; b < 0x20; ++b) {
            EXPECT_NE(set_tile(committed().graphics, TileSet::Tiles, a), set_tile(committed().graphics, TileSet::Tiles, b))
                << a << " " << b;
        }
    }
}

struct Sprite {
    const char* name;
    int list;
    int code;
    int side;
};

class CommittedGraphicsSpriteTest : public ::testing::TestWithParam<Sprite> {};

TEST_P(CommittedGraphicsSpriteTest, IsDrawnAndShowsWhenMirrored) {
    const Sprite& s = GetParam();
    // A code stands for four tiles and list 1 starts at 8192, so code 8 of list 1 begins at 8192 +
    // 32 = 8224.
    const int first = (s.list == 1 ? 8192 : 0) + 4 * s.code;
    const ArtRows art = assemble_sprite(
        [](int n) { return set_tile(committed().graphics, TileSet::Sprites, n); }, first, s.side);
    EXPECT_TRUE(committed().graphics.written_by(TileSet::Sprites, first));
    EXPECT_NE(art, solid('.', s.side));
    // Art that equals its mirror image would look the same flipped, and mirroring could not be
    // seen.
    EXPECT_NE(art, mirrored(art));
}

// A 32-pixel sprite takes 16 tiles: code 8 covers 32-47 of its list, clear of codes 1 to 3 at
// 4-15. The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sprites, CommittedGraphicsSpriteTest,
                         ::testing::Values(Sprite{"List1Code1", 1, 1, 16}, Sprite{"List1Code2", 1, 2, 16},
                                           Sprite{"List1Code8", 1, 8, 32}, Sprite{"List2Code1", 2, 1, 16},
                                           Sprite{"List2Code2", 2, 2, 16}, Sprite{"List2Code3", 2, 3, 16},
                                           Sprite{"List2Code8", 2, 8, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardtest_test
