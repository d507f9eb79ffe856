// Reading the text form of the board-test graphics: what lands in which
// tile, and every mistake reported at its line.
#include <gtest/gtest.h>

#include "support/case_names.hpp"
#include "tools/boardtest/graphics_source.hpp"
#include "tools/boardtest/upright.hpp"

namespace boardtest_test {
namespace {

using namespace boardtest;
using test_support::PrintTo;

// Feeds small graphics sources to read_graphics_source and checks the tiles stored and the errors
// returned. Blocks are put together from shared row texts, and read() starts from an empty set
// each time, so no case sees another's tiles. The first tests cover where tiles, glyphs and
// sprites land and what happens to faulty or repeated blocks; a table of mistakes then pins the
// exact message and line of each. These rows use every pen from 1 to F and '.', with a mark in the
// last corner to show the block is read to its end.
const std::string ROWS_8 = "12345678\n9ABCDEF.\n........\n........\n........\n........\n........\n.......1\n";
// Marks in two opposite corners show a row or column out of place. The first row starts with '#',
// which opens a comment outside a block but is a set pixel here.
const std::string GLYPH_ROWS = "#.......\n........\n........\n........\n........\n........\n........\n.......#\n";

// Gives count lines of pen 1, each ended by a newline, so pieces can be joined to build blocks
// that are short, long or faulty at a chosen row.
std::string rows(int count, int width) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(width, '1') + "\n";
    return text;
}

struct Read {
    GraphicsSet graphics;
    std::vector<std::string> errors;
};

// The source is always called art.txt, the name the expected errors start with.
Read read(const std::string& source) {
    Read r;
    read_graphics_source(source, "art.txt", r.graphics, r.errors);
    return r;
}

// Comments, empty lines and lines of spaces around a block are passed over without an error.
TEST(GraphicsSourceTest, TileRowsTakeTheirPens) {
    const Read r = read("# comment\n\n  \ntile 0x22\n" + ROWS_8 + "\n# after\n");
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    EXPECT_EQ(set_tile(r.graphics, TileSet::Tiles, 0x22),
              (ArtRows{"12345678", "9ABCDEF.", "........", "........", "........", "........", "........",
                       ".......1"}));
    EXPECT_TRUE(r.graphics.written_by(TileSet::Tiles, 0x22).has_value());
    EXPECT_FALSE(r.graphics.written_by(TileSet::Tiles, 0x23).has_value());
}

// Each '#' takes the font's pen, 7, and a glyph's tile is the font's first tile plus its character
// code: 'A' is 100 + 65 = 165. The code can be given as a character or in hex, and "glyph #" names
// the character rather than starting a comment.
TEST(GraphicsSourceTest, GlyphsGoToTheFontTilePlusTheirCode) {
    const Read r = read("font 100 7\nglyph A\n" + GLYPH_ROWS + "glyph 0x20\n" + GLYPH_ROWS + "glyph #\n" + GLYPH_ROWS);
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    const ArtRows expected{"7.......", "........", "........", "........", "........", "........", "........",
                           ".......7"};
    for (int code : {'A', ' ', '#'}) EXPECT_EQ(set_tile(r.graphics, TileSet::Tiles, 100 + code), expected) << code;
}

// Code 3 starts at tile 3 * 4 = 12 of its list. Size 16 fills four tiles, 8204-8207 in list 1, and
// size 32 fills sixteen, 12-27 in list 2; the tiles just before and after each range must stay
// unwritten.
TEST(GraphicsSourceTest, SpritesOfList1StartAt8192) {
    const Read r = read("sprite 1 3 16\n" + rows(16, 16) + "sprite 2 3 32\n" + rows(32, 32));
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    for (int n : {8192 + 12, 8192 + 15, 12, 27}) EXPECT_TRUE(r.graphics.written_by(TileSet::Sprites, n)) << n;
    for (int n : {8192 + 11, 8192 + 16, 11, 28}) EXPECT_FALSE(r.graphics.written_by(TileSet::Sprites, n)) << n;
}

// The block has its full 3 + 1 + 4 = 8 rows, so the bad pen G is its one mistake. Even its good
// rows must not be stored.
TEST(GraphicsSourceTest, BlockWithAMistakeStoresNothing) {
    const Read r = read("tile 3\n" + rows(3, 8) + "1111111G\n" + rows(4, 8));
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_FALSE(r.graphics.written_by(TileSet::Tiles, 3));
}

TEST(GraphicsSourceTest, TheFirstOfTwoBlocksOnATileStays) {
    const Read r = read("tile 3\n" + ROWS_8 + "\ntile 3\n" + rows(8, 8));
    EXPECT_EQ(r.errors, std::vector<std::string>{"art.txt:11: tile 3 is already written by art.txt:1"});
    EXPECT_EQ(set_tile(r.graphics, TileSet::Tiles, 3)[0], "12345678");
}

struct Mistake {
    const char* name;
    std::string source;
    std::string error;
};

class GraphicsSourceErrorTest : public ::testing::TestWithParam<Mistake> {};

// Comparing the whole list means a mistake must not bring others after it: the eight rows below an
// unknown header, for instance, are not also reported as rows outside a block.
TEST_P(GraphicsSourceErrorTest, IsReportedOnceAtItsLine) {
    EXPECT_EQ(read(GetParam().source).errors, std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, GraphicsSourceErrorTest,
    ::testing::Values(
        Mistake{"UnknownHeader", "\ntiles 3\n" + rows(8, 8), "art.txt:2: unknown block header 'tiles'"},
        Mistake{"TileWithoutNumber", "tile\n" + rows(8, 8), "art.txt:1: expected 'tile <n>'"},
        Mistake{"TileNumberNotANumber", "tile 1x\n" + rows(8, 8), "art.txt:1: expected 'tile <n>'"},
        Mistake{"TileNumberTooLarge", "tile 14336\n" + rows(8, 8),
                "art.txt:1: tile 14336 is outside the tile set (0-14335)"},
        Mistake{"ShortRow", "tile 1\n" + rows(2, 8) + "1111111\n" + rows(5, 8),
                "art.txt:4: row is 7 characters long, needs 8"},
        Mistake{"LongRow", "tile 1\n" + rows(7, 8) + "111111111\n", "art.txt:9: row is 9 characters long, needs 8"},
        Mistake{"TooFewRows", "tile 1\n" + rows(7, 8) + "\n", "art.txt:1: block has 7 rows, needs 8"},
        Mistake{"TooManyRows", "tile 1\n" + rows(9, 8), "art.txt:10: block has more than 8 rows"},
        Mistake{"RowsCutShortByTheNextHeader", "tile 1\n" + rows(7, 8) + "tile 2\n" + rows(8, 8),
                "art.txt:1: block has 7 rows, needs 8"},
        Mistake{"RowOutsideABlock", "tile 1\n" + rows(8, 8) + "\n11111111\n", "art.txt:11: row outside a block"},
        Mistake{"ZeroIsNotAPen", "tile 1\n" + rows(5, 8) + "1110.111\n" + rows(2, 8),
                "art.txt:7: bad pen character '0' (pens are '.', 1-9, A-F)"},
        Mistake{"LowerCaseRowReadsAsAHeader", "tile 1\n" + rows(8, 8) + "aaaaaaaa\n",
                "art.txt:10: unknown block header 'aaaaaaaa'"},
        Mistake{"BadGlyphCharacter", "font 6144 1\nglyph A\n" + rows(1, 8) + GLYPH_ROWS.substr(9),
                "art.txt:3: bad pen character '1' (glyph rows use '#' and '.')"},
        Mistake{"GlyphWithoutFont", "glyph A\n" + GLYPH_ROWS, "art.txt:1: glyph without a font before it"},
        Mistake{"GlyphAfterATileEndsTheFont", "font 0 1\ntile 1\n" + rows(8, 8) + "glyph A\n" + GLYPH_ROWS,
                "art.txt:11: glyph without a font before it"},
        Mistake{"GlyphOfTwoCharacters", "font 0 1\nglyph AB\n" + GLYPH_ROWS,
                "art.txt:2: expected 'glyph <char>' or 'glyph 0xHH'"},
        Mistake{"GlyphNotPrintable", "font 0 1\nglyph 0x7F\n" + GLYPH_ROWS,
                "art.txt:2: glyph '0x7F' is not printable ASCII"},
        Mistake{"GlyphPastTheTileSet", "font 14300 1\nglyph A\n" + GLYPH_ROWS,
                "art.txt:2: glyph 'A' falls past the tile set"},
        Mistake{"FontPenZero", "font 6144 0\nglyph A\n" + GLYPH_ROWS, "art.txt:1: font pen 0 is not 1-15"},
        Mistake{"FontWithoutPen", "font 6144\nglyph A\n" + GLYPH_ROWS,
                "art.txt:1: expected 'font <first-tile> <pen>'"},
        Mistake{"SpriteListThree", "sprite 3 1 16\n" + rows(16, 16), "art.txt:1: sprite list 3 is not 1 or 2"},
        Mistake{"SpriteSize24", "sprite 1 1 24\n" + rows(24, 24), "art.txt:1: sprite size 24 is not 16 or 32"},
        Mistake{"SpriteCodeTooLarge", "sprite 2 2048 16\n" + rows(16, 16),
                "art.txt:1: sprite code 2048 is outside 0-2047"},
        Mistake{"List1SpritePastTheSet", "sprite 1 2045 32\n" + rows(32, 32),
                "art.txt:1: sprite code 2045 of list 1 runs past the sprite set"},
        Mistake{"SpriteRowOfTheOtherSize", "sprite 2 1 32\n" + rows(31, 32) + rows(1, 16),
                "art.txt:33: row is 16 characters long, needs 32"},
        Mistake{"SpritesSharingATile", "sprite 2 8 32\n" + rows(32, 32) + "sprite 2 11 16\n" + rows(16, 16),
                "art.txt:34: sprite tile 44 is already written by art.txt:1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardtest_test
