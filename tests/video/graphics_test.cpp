// Decoding the packed ROM tiles: two pens a byte, high nibble first, turned
// a quarter turn clockwise; short images decode their missing tiles as pen 0.
#include <array>
#include <vector>

#include "machine/rom_set.hpp"
#include "support/case_names.hpp"
#include "video_fixture.hpp"

namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// Tests edit the bytes in images, then call decode, which points the global rom_images at them and
// decodes into tile_graphics and sprite_graphics.
class GraphicsDecodingTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Full-length images of zeros decode to pen 0 throughout, so a test sets only the bytes it
        // is about.
        for (std::size_t i = FIRST_TILE_IMAGE; i < ROM_COUNT; ++i) images[i].assign(ROM_IMAGE_LIMIT, 0);
    }

    // rom_images is global and points into this fixture's vectors; left as it is, it would dangle
    // once the fixture is destroyed.
    void TearDown() override { rom_images.fill(RomImage{}); }

    void decode() {
        // Pointer and size are taken anew at each decode, because assign and clear in a test can
        // move or shorten the bytes.
        for (std::size_t i = FIRST_TILE_IMAGE; i < ROM_COUNT; ++i) rom_images[i] = RomImage{images[i].data(), images[i].size()};
        decode_graphics();
    }

    std::array<std::vector<uint8_t>, ROM_COUNT> images;
};

// A decoded tile is 64 bytes, one pen each, row by row.
uint8_t decoded(const uint8_t* set, uint32_t tile, int x, int y) { return set[DECODED_TILE_BYTES * tile + 8 * y + x]; }

// ROM row r becomes column 7 - r and pixel p of it becomes row p. Byte 1 holds pixels 2 and 3, so
// 0xA5 puts pen 10 at (7, 2) and pen 5 at (7, 3).
TEST_F(GraphicsDecodingTest, ByteOfRomRowZeroBecomesTwoPensDownTheRightmostColumn) {
    images[3][1] = 0xA5;  // byte c = 1 of ROM row 0 of tile 0
    decode();
    EXPECT_EQ(decoded(tile_graphics, 0, 7, 2), 10);
    EXPECT_EQ(decoded(tile_graphics, 0, 7, 3), 5);
    int lit = 0;
    for (std::size_t i = 0; i < DECODED_TILE_BYTES; ++i) lit += tile_graphics[i] != 0;
    EXPECT_EQ(lit, 2);
}

// A ROM tile is 32 bytes, four to a row. No pen is 0, and the cycle of 15 keeps successive rows of
// 8 from repeating. Row 1, pixel 7 is pen 15 % 15 + 1 = 1 and lands at (6, 7).
TEST_F(GraphicsDecodingTest, EveryPixelOfARomTileLandsTurned) {
    // Pixel p of ROM row r is pen (r * 8 + p) % 15 + 1 in tile 5 of image 4.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            images[4][32 * 5 + 4 * r + c] = static_cast<uint8_t>(((r * 8 + 2 * c) % 15 + 1) << 4 | ((r * 8 + 2 * c + 1) % 15 + 1));
    decode();
    for (int r = 0; r < 8; ++r)
        for (int p = 0; p < 8; ++p) EXPECT_EQ(decoded(tile_graphics, 2048 + 5, 7 - r, p), (r * 8 + p) % 15 + 1) << r << "," << p;
}

// Each image holds 2,048 tiles, tile images counting from 3 and sprite images from 10: image 6
// starts at tile 3 x 2,048 = 6,144, image 17 at sprite tile 7 x 2,048 = 14,336.
struct FirstByteCase {
    const char* name;
    std::size_t image;
    bool sprites;
    uint32_t tile;
};

class FirstByteTest : public GraphicsDecodingTest, public ::testing::WithParamInterface<FirstByteCase> {};

TEST_P(FirstByteTest, LandsInColumnSevenRowsZeroAndOne) {
    const FirstByteCase& c = GetParam();
    images[c.image][0] = 0x9C;
    decode();
    const uint8_t* set = c.sprites ? sprite_graphics : tile_graphics;
    EXPECT_EQ(decoded(set, c.tile, 7, 0), 0x9);
    EXPECT_EQ(decoded(set, c.tile, 7, 1), 0xC);
}

INSTANTIATE_TEST_SUITE_P(Images, FirstByteTest,
                         ::testing::Values(FirstByteCase{"FirstTileImage", 3, false, 0},
                                           FirstByteCase{"ImageSharedByBothTileLayers", 6, false, 6144},
                                           FirstByteCase{"LastTileImage", 9, false, 12288},
                                           FirstByteCase{"FirstSpriteImage", 10, true, 0},
                                           FirstByteCase{"LastSpriteImage", 17, true, 14336}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsDecodingTest, ShortImageDecodesWhatItHoldsAndPenZeroAfter) {
    // Image 5 stops one byte into ROM row 1 of its third tile; image 12 is empty.
    images[5].assign(2 * 32 + 5, 0xFF);
    images[12].clear();
    images[13].assign(ROM_IMAGE_LIMIT, 0x11);
    // Both sets start as 0xEE, so a 0 found later was written by the decoder and is not left over
    // from a cleared buffer.
    std::memset(tile_graphics, 0xEE, TILE_COUNT * DECODED_TILE_BYTES);
    std::memset(sprite_graphics, 0xEE, SPRITE_TILE_COUNT * DECODED_TILE_BYTES);
    decode();
    const uint32_t base = 2048 * 2;
    // The last pixel of the second tile, the last one held whole: ROM row 7 is column 0.
    EXPECT_EQ(decoded(tile_graphics, base + 1, 0, 7), 15);
    EXPECT_EQ(decoded(tile_graphics, base + 2, 7, 0), 15);  // row 0, fully present
    EXPECT_EQ(decoded(tile_graphics, base + 2, 6, 1), 15);  // row 1, byte 0
    EXPECT_EQ(decoded(tile_graphics, base + 2, 6, 2), 0);   // row 1, byte 1: past the end
    for (uint32_t tile = base + 3; tile < base + 2048; ++tile)
        for (int i = 0; i < 64; ++i) ASSERT_EQ(tile_graphics[DECODED_TILE_BYTES * tile + i], 0) << tile;
    for (uint32_t tile = 2048 * 2; tile < 2048 * 3; ++tile)
        for (int i = 0; i < 64; ++i) ASSERT_EQ(sprite_graphics[DECODED_TILE_BYTES * tile + i], 0) << tile;
    // The full image after the empty one keeps its own place, tile 3 x 2,048.
    EXPECT_EQ(decoded(sprite_graphics, 2048 * 3, 3, 3), 1);
}

TEST_F(GraphicsDecodingTest, EveryDecodedByteIsAPen) {
    // 37 is odd, so 256 successive bytes take every value, and both nibbles take all sixteen.
    for (std::size_t i = FIRST_TILE_IMAGE; i < ROM_COUNT; ++i)
        for (std::size_t b = 0; b < ROM_IMAGE_LIMIT; ++b) images[i][b] = static_cast<uint8_t>(b * 37 + i);
    decode();
    // Layers add 16 x bank to the pen; a pen of 16 or more would spill into the next bank.
    for (std::size_t b = 0; b < TILE_COUNT * DECODED_TILE_BYTES; ++b) ASSERT_LT(tile_graphics[b], 16) << b;
    for (std::size_t b = 0; b < SPRITE_TILE_COUNT * DECODED_TILE_BYTES; ++b) ASSERT_LT(sprite_graphics[b], 16) << b;
}

}  // namespace
}  // namespace video_test
