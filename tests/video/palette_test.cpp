// The display palette from palette RAM: colour words low byte first, 5-bit
// guns doubled, bit 15 unused, entry 255 white.
#include "support/case_names.hpp"
#include "video/palette.hpp"
#include "video_fixture.hpp"


namespace video_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// One colour word split into its two bytes, with the guns it must give. The expected guns are
// already doubled, so they are even and at most 62.
struct ColourCase {
    const char* name;
    uint8_t low, high;
    uint8_t r, g, b;
};

class ColourWordTest : public VideoTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourWordTest, GivesDoubledGuns) {
    const ColourCase& c = GetParam();
    DisplayPalette palette{};
    // The first and last entries and one between, so a wrong offset at either end shows.
    for (int n : {0, 37, 127}) {
        mem[PALETTE_RAM + 2 * n] = c.low;
        mem[PALETTE_RAM + 2 * n + 1] = c.high;
    }
    convert_palette_ram(mem, palette);
    for (int n : {0, 37, 127}) {
        EXPECT_EQ(palette[n].r, c.r) << n;
        EXPECT_EQ(palette[n].g, c.g) << n;
        EXPECT_EQ(palette[n].b, c.b) << n;
    }
}

// The last case worked through: the low five bits of 0x35 are 21, so red is 42. Its top three bits
// are 1 and the low two bits of 0xA9 add 8, so green is 9 doubled, 18. Bits 2 to 6 of 0xA9 are 10,
// so blue is 20.
INSTANTIATE_TEST_SUITE_P(
    Words, ColourWordTest,
    ::testing::Values(ColourCase{"FullIntensityIsSixtyTwo", 0xFF, 0x7F, 62, 62, 62},
                      ColourCase{"RedIsTheLowFiveBits", 0x1F, 0x00, 62, 0, 0},
                      ColourCase{"GreenSpansBothBytes", 0xE0, 0x03, 0, 62, 0},
                      ColourCase{"GreenLowBitsFromTheLowByte", 0x20, 0x00, 0, 2, 0},
                      ColourCase{"GreenHighBitsFromTheHighByte", 0x00, 0x02, 0, 32, 0},
                      ColourCase{"BlueIsHighByteBitsTwoToSix", 0x00, 0x7C, 0, 0, 62},
                      ColourCase{"BitFifteenChangesNothing", 0x00, 0x80, 0, 0, 0},
                      ColourCase{"BitFifteenOverAColour", 0x35, 0xA9, 42, 18, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoTest, EachColourWordFeedsItsOwnEntry) {
    for (int n = 0; n < PALETTE_RAM_COLOURS; ++n) {
        mem[PALETTE_RAM + 2 * n] = static_cast<uint8_t>(n & 0x1F);  // red n mod 32
        // Red repeats after 32 entries, so blue carries the rest of n and no two entries expect
        // the same pair.
        mem[PALETTE_RAM + 2 * n + 1] = static_cast<uint8_t>((n >> 5) << 2);  // blue n / 32
    }
    DisplayPalette palette{};
    convert_palette_ram(mem, palette);
    for (int n = 0; n < PALETTE_RAM_COLOURS; ++n) {
        EXPECT_EQ(palette[n].r, 2 * (n & 0x1F)) << n;
        EXPECT_EQ(palette[n].b, 2 * (n >> 5)) << n;
    }
    // Bank 4 starts at 0x0C80 with entry 64.
    EXPECT_EQ(palette[64].r, 0);
    EXPECT_EQ(palette[64].b, 4);
}

TEST_F(VideoTest, UpdateLoadsBlackPaletteRamWithEntry255White) {
    // A bright load comes first, so the zeros checked below must come from the second update and
    // not from a palette that began black.
    for (int i = 0; i < 256; ++i) mem[PALETTE_RAM + i] = 0xFF;
    update_palette();
    for (int i = 0; i < 256; ++i) mem[PALETTE_RAM + i] = 0;
    update_palette();
    const DisplayPalette& loaded = display_palette;
    for (int n = 0; n < PALETTE_RAM_COLOURS; ++n) {
        EXPECT_EQ(loaded[n].r + loaded[n].g + loaded[n].b, 0) << n;
    }
    // 63 is above 62, the most a doubled gun can give, so no colour word could have produced this
    // entry.
    EXPECT_EQ(loaded[READOUT_COLOUR].r, 63);
    EXPECT_EQ(loaded[READOUT_COLOUR].g, 63);
    EXPECT_EQ(loaded[READOUT_COLOUR].b, 63);
}

TEST_F(VideoTest, UpdateLoadsTheLastColourWordIntoEntry127) {
    mem[0x0CFE] = 0x1F;
    mem[0x0CFF] = 0x7C;
    update_palette();
    const DisplayPalette& loaded = display_palette;
    EXPECT_EQ(loaded[127].r, 62);
    EXPECT_EQ(loaded[127].g, 0);
    EXPECT_EQ(loaded[127].b, 62);
    EXPECT_EQ(loaded[126].r + loaded[126].b, 0);
}

}  // namespace
}  // namespace video_test
