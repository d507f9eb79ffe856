// The board-test ROM set: program, banks and graphics land where the board
// reads them, and the graphics come back upright exactly as drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/case_names.hpp"
#include "tools/boardtest/graphics_source.hpp"
#include "tools/boardtest/rom_layout.hpp"
#include "tools/boardtest/upright.hpp"

namespace boardtest_test {
namespace {

using namespace boardtest;
using test_support::PrintTo;

// Lays out board-test ROM sets from short graphics sources and checks which byte lands in which
// file. A source text goes through lay_out, which parses it, adds the bytes of test_program and
// returns images indexed from 0 for T-1.ROM. Drawings are decoded again with rom_tile and
// assemble_sprite and compared with the text they came from; program, banks and packed tiles are
// compared with expected bytes. The program's bytes grow by one from each 512-byte page to the
// next, so a misplaced page shows. The tests share no state.
std::vector<uint8_t> test_program() {
    std::vector<uint8_t> program(PROGRAM_SIZE);
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<uint8_t>(i * 11 + (i >> 9));
    return program;
}

// A mistake in the source is reported but does not stop the layout, so the caller's own checks run
// too. The span only borrows the program, which lives until the images are returned.
RomSet lay_out(const std::string& source) {
    GraphicsSet graphics;
    std::vector<std::string> errors;
    read_graphics_source(source, "test.txt", graphics, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    const std::vector<uint8_t> program = test_program();
    return lay_out_rom_set(std::span<const uint8_t, PROGRAM_SIZE>(program.data(), PROGRAM_SIZE), graphics);
}

// A drawing of `side` pixels in which no two 8 x 8 cells, no cell and its
// turn or mirror, and no two rows or columns are alike.
ArtRows asymmetric_art(int side) {
    const std::string pens = ".123456789ABCDEF";
    ArtRows art(side, std::string(side, '.'));
    for (int y = 0; y < side; ++y) {
        // The + 1 keeps the formula off pen 0, which comes only from the first condition. Row 0 of
        // a tile is ".47AD14."; at x = 1, y = 0 stands 4 but at x = 0, y = 1 stands 6, so swapping
        // the axes shows.
        for (int x = 0; x < side; ++x) art[y][x] = (x + 2 * y) % 7 == 0 ? '.' : pens[(3 * x + 5 * y) % 15 + 1];
    }
    return art;
}

std::string block(const std::string& header, const ArtRows& art) {
    std::string text = header + "\n";
    for (const std::string& row : art) text += row + "\n";
    return text;
}

// One picture and the place it must reach: `header` is what the source says, `set` and
// `first_tile` are where its first tile is expected.
struct Drawing {
    const char* name;
    std::string header;
    TileSet set;
    int first_tile;
    int side;  // 8 for a tile
};

class RomLayoutDrawingTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(RomLayoutDrawingTest, ComesBackUprightAsDrawn) {
    const Drawing& d = GetParam();
    const ArtRows art = asymmetric_art(d.side);
    const RomSet roms = lay_out("# a drawing\n\n" + block(d.header, art));
    const TileReader tile = [&](int n) { return rom_tile(roms, d.set, n); };
    // A tile is compared as decoded; a sprite is first put together from 4 tiles (side 16) or 16
    // tiles (side 32).
    EXPECT_EQ(d.side == 8 ? tile(d.first_tile) : assemble_sprite(tile, d.first_tile, d.side), art);
}

// A sprite's number times four is its first tile, and list 1 starts at tile 8192. So "sprite 1
// 2044 32" begins at 8192 + 8176 = 16368 and its sixteen tiles end at 16383, the last one of the
// eighteenth file. Tile 14335 is likewise the last before the sprite files.
INSTANTIATE_TEST_SUITE_P(
    Drawings, RomLayoutDrawingTest,
    ::testing::Values(Drawing{"FirstBackgroundTile", "tile 0", TileSet::Tiles, 0, 8},
                      Drawing{"ForegroundTile", "tile 0x1841", TileSet::Tiles, 6144 + 0x41, 8},
                      Drawing{"LastTile", "tile 14335", TileSet::Tiles, 14335, 8},
                      Drawing{"List2Sprite16", "sprite 2 1 16", TileSet::Sprites, 4, 16},
                      Drawing{"List1Sprite16", "sprite 1 2 16", TileSet::Sprites, 8192 + 8, 16},
                      Drawing{"List2Sprite32", "sprite 2 8 32", TileSet::Sprites, 32, 32},
                      Drawing{"List1Sprite32", "sprite 1 2044 32", TileSet::Sprites, 8192 + 4 * 2044, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// The 9 in the font line is the pen that each # becomes. The character code is added to the font's
// first tile, so L (76) is tile 6220.
TEST(RomLayoutTest, GlyphRowsUseTheFontPen) {
    const RomSet roms = lay_out(
        "font 6144 9\nglyph L\n#.......\n#.......\n#.......\n#.......\n#.......\n#.......\n######..\n........\n");
    EXPECT_EQ(rom_tile(roms, TileSet::Tiles, 6144 + 'L'),
              (ArtRows{"9.......", "9.......", "9.......", "9.......", "9.......", "9.......", "999999..", "........"}));
}

TEST(RomLayoutTest, PacksTwoPixelsOfAColumnPerByte) {
    // Column 7 holds ROM row 0 from top to bottom; byte 1 of that row
    // carries rows 2 and 3, the upper one in the high nibble.
    TilePixels tile{};
    pixel_at(tile, 7, 2) = 10;
    pixel_at(tile, 7, 3) = 5;
    // Column 0 is ROM row 7, and row 7 is the low nibble of that row's byte 3: 4 * 7 + 3 = 31.
    pixel_at(tile, 0, 7) = 3;
    std::array<uint8_t, ROM_TILE_SIZE> expected{};
    expected[1] = 0xA5;
    expected[31] = 0x03;
    EXPECT_EQ(pack_tile(tile), expected);
}

TEST(RomLayoutTest, EveryFileHasTheFullSizeAndUnusedTilesAreEmpty) {
    // Tile 5's top row is the first pixel of every ROM row.
    const RomSet roms = lay_out(block("tile 5", {"FFFFFFFF", "........", "........", "........", "........",
                                                 "........", "........", "........"}));
    for (const RomImage& image : roms) EXPECT_EQ(image.size(), ROM_FILE_SIZE);
    // The first four files are left out of the zero check: they hold the name, the program, the
    // banks and tile 5 itself.
    for (int file = 4; file < ROM_FILE_COUNT; ++file) {
        EXPECT_TRUE(std::all_of(roms[file].begin(), roms[file].end(), [](uint8_t b) { return b == 0; })) << file;
    }
    RomImage expected(ROM_FILE_SIZE, 0);
    // Tile 5 starts at byte 160. The top pixel of each column is the high nibble of a ROM row's
    // first byte, hence 0xF0 at 160, 164 and so on to 188.
    for (int r = 0; r < 8; ++r) expected[32 * 5 + 4 * r] = 0xF0;
    EXPECT_EQ(roms[3], expected);
}

TEST(RomLayoutTest, ProgramFillsTheUpperHalfOfT2) {
    const RomSet roms = lay_out("");
    const std::vector<uint8_t> program = test_program();
    EXPECT_TRUE(std::equal(program.begin(), program.end(), roms[1].begin() + 0x8000));
}

TEST(RomLayoutTest, T1StartsWithItsNameThenZeros) {
    const RomSet roms = lay_out("");
    const std::string name = "TORVEX BOARD TEST";
    EXPECT_TRUE(std::equal(name.begin(), name.end(), roms[0].begin()));
    EXPECT_TRUE(std::all_of(roms[0].begin() + 0x100, roms[0].end(), [](uint8_t b) { return b == 0; }));
}

struct BankPlace {
    const char* name;
    int bank;
    int file;  // index into the set: 1 is T-2.ROM, 2 is T-3.ROM
    std::size_t offset;
};

class RomLayoutBankTest : public ::testing::TestWithParam<BankPlace> {};

TEST_P(RomLayoutBankTest, StartsWithItsSignatureAndEndsWithItsComplement) {
    const BankPlace& b = GetParam();
    const RomSet roms = lay_out("");
    EXPECT_EQ(roms[b.file][b.offset], 0xA0 + b.bank);
    // First and last byte add up to 0xFF: bank 5 has 0xA5 and 0x5A.
    EXPECT_EQ(roms[b.file][b.offset + BANK_SIZE - 1], 0x5F - b.bank);
}

// Banks 0-7 fill T-3.ROM; banks 8-11 take the lower half of T-2.ROM, below the program.
INSTANTIATE_TEST_SUITE_P(Banks, RomLayoutBankTest,
                         ::testing::Values(BankPlace{"Bank0", 0, 2, 0x0000}, BankPlace{"Bank1", 1, 2, 0x2000},
                                           BankPlace{"Bank2", 2, 2, 0x4000}, BankPlace{"Bank3", 3, 2, 0x6000},
                                           BankPlace{"Bank4", 4, 2, 0x8000}, BankPlace{"Bank5", 5, 2, 0xA000},
                                           BankPlace{"Bank6", 6, 2, 0xC000}, BankPlace{"Bank7", 7, 2, 0xE000},
                                           BankPlace{"Bank8", 8, 1, 0x0000}, BankPlace{"Bank9", 9, 1, 0x2000},
                                           BankPlace{"Bank10", 10, 1, 0x4000}, BankPlace{"Bank11", 11, 1, 0x6000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RomLayoutTest, NoTwoBanksHoldTheSameBytes) {
    const RomSet roms = lay_out("");
    std::vector<std::vector<uint8_t>> banks;
    for (int file : {2, 1}) {
        for (std::size_t offset = 0; offset < (file == 2 ? 0x10000u : 0x8000u); offset += BANK_SIZE) {
            const auto start = roms[file].begin() + static_cast<std::ptrdiff_t>(offset);
            // The signature and its complement are left out, since they alone would make any two
            // banks differ.
            banks.emplace_back(start + 1, start + BANK_SIZE - 1);
        }
    }
    ASSERT_EQ(banks.size(), 12u);
    for (std::size_t i = 0; i < banks.size(); ++i) {
        for (std::size_t j = i + 1; j < banks.size(); ++j) EXPECT_NE(banks[i], banks[j]) << i << " " << j;
    }
}

}  // namespace
}  // namespace boardtest_test
