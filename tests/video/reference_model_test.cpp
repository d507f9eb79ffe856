// The whole composed frame against a plain model of the video, worked out a
// pixel at a time straight from the packed ROM bytes and the memory image:
// the background (or the clear), the panel, the masked foreground with its
// two scroll cases, then both sprite lists painted in order over them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/state.hpp"
#include "machine/rom_set.hpp"
#include "support/case_names.hpp"
#include "video/bitmaps.hpp"
#include "video/frame.hpp"
#include "video/graphics.hpp"
#include "video/palette.hpp"
#include "video/video_fixture.hpp"

namespace video_reference {

using namespace torvex;

constexpr std::size_t IMAGE_BYTES = 65536;
constexpr std::size_t TILE_IMAGES_FROM = 3, SPRITE_IMAGES_FROM = 10, IMAGES_END = 18;
constexpr uint8_t UNTOUCHED = 0xEE;  // what the screen holds before the frame
constexpr int NO_TERMINATOR = -1;

// Where the board keeps what the frame is made of.
constexpr uint32_t FOREGROUND_ROW_SCROLL = 0x0000, FOREGROUND_COLUMN_SCROLL = 0x0002;
constexpr uint32_t COLOUR_WORDS = 0x0C00;
constexpr uint32_t FOREGROUND_ATTRIBUTE_AREA = 0x2000, FOREGROUND_CODE_AREA = 0x2400;
constexpr uint32_t PANEL_ATTRIBUTE_AREA = 0x2800, PANEL_CODE_AREA = 0x2C00;
constexpr uint32_t FIRST_SPRITE_LIST = 0x3800, SECOND_SPRITE_LIST = 0x5000;
constexpr uint32_t BACKGROUND_COLUMN_SCROLL = 0x3B31;
constexpr uint32_t BACKGROUND_ATTRIBUTE_AREA = 0x4000, BACKGROUND_CODE_AREA = 0x4400;

struct FrameCase {
    const char* name;
    uint32_t seed;
    uint8_t background_scroll;    // b
    uint8_t foreground_scroll_x;  // the byte: s = 255 - byte
    uint8_t foreground_scroll_y;  // v
    bool background_on;
    int list_1_length;  // entries before the all-zero one, or NO_TERMINATOR
    int list_2_length;
    bool short_images;
};

// Failures name the case rather than dumping its bytes.
using test_support::PrintTo;

// The packed images the video decodes, indexed as rom_images; size may be
// below the length of bytes, and then the rest must not be seen.
struct PackedImage {
    std::vector<uint8_t> bytes;
    std::size_t size = 0;
};
using PackedImages = std::array<PackedImage, IMAGES_END>;

// Pen of pixel (x, y) of tile k of a set, in the system's turned picture:
// it is pixel y of ROM row 7 - x, high nibble for even y.
uint8_t packed_pen(const PackedImages& images, std::size_t first_image, uint32_t tile, int x, int y) {
    const PackedImage& image = images[first_image + tile / 2048];
    const std::size_t offset = 32 * (tile % 2048) + 4 * (7 - x) + y / 2;
    if (offset >= image.size) return 0;
    const uint8_t byte = image.bytes[offset];
    return y % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

uint32_t bit(uint8_t byte, int n) { return (byte >> n) & 1u; }

// Tilemap entry n fills the cell at (248 - 8 (n div 32), 8 (n mod 32)).
uint32_t entry_at(int column, int row) { return 32 * (31 - column / 8) + row / 8; }

uint8_t foreground_colour_bank(uint8_t attribute) {
    static constexpr uint8_t BANKS[4] = {2, 5, 7, 3};
    return BANKS[attribute & 3];
}

class FrameModel {
public:
    FrameModel(const PackedImages& images, const uint8_t* memory, bool background_on)
        : images_(images), memory_(memory), background_on_(background_on) {}

    uint8_t background_pixel(int column, int row) const {
        const uint32_t n = entry_at(column, row);
        const uint8_t attribute = memory_[BACKGROUND_ATTRIBUTE_AREA + n];
        const uint32_t bank = bit(attribute, 7) | bit(attribute, 3) << 1 | bit(attribute, 4) << 2 |
                              bit(attribute, 5) << 3 | bit(attribute, 6) << 4;
        const uint32_t tile = memory_[BACKGROUND_CODE_AREA + n] + 256 * bank;
        return 0x60 + layer_pen(tile, column, row);
    }

    uint8_t foreground_pixel(int column, int row) const {
        const uint32_t n = entry_at(column, row);
        const uint8_t attribute = memory_[FOREGROUND_ATTRIBUTE_AREA + n];
        const uint32_t bank = bit(attribute, 7) | bit(attribute, 3) << 1 | bit(attribute, 4) << 2 |
                              bit(attribute, 5) << 3 | (bit(attribute, 6) ^ bit(attribute, 5)) << 4;
        const uint32_t tile = 6144 + memory_[FOREGROUND_CODE_AREA + n] + 256 * bank;
        return 16 * foreground_colour_bank(attribute) + layer_pen(tile, column, row);
    }

    uint8_t panel_pixel(int column, int row) const {
        const uint32_t n = entry_at(column, row);
        const uint32_t tile = 6144 + memory_[PANEL_CODE_AREA + n];
        return 16 * foreground_colour_bank(memory_[PANEL_ATTRIBUTE_AREA + n]) + layer_pen(tile, column, row);
    }

    // The tile layers at a shown work pixel: columns 8-247, rows 0-279.
    uint8_t expected_work_pixel(int wx, int wy) const {
        if (wy < 40) return panel_pixel(wx - 8, wy);
        const int j = wx - 8, i = wy - 40;
        const int b = memory_[BACKGROUND_COLUMN_SCROLL];
        const int s = 255 - memory_[FOREGROUND_COLUMN_SCROLL], v = memory_[FOREGROUND_ROW_SCROLL];
        const uint8_t under = background_on_ ? background_pixel((b + j) % 256, i) : 0;
        const uint8_t over = s <= 15 ? foreground_pixel(s + j, (v + i) % 256) : foreground_pixel((s + j) % 256, i);
        return (over & 0x0F) != 0 ? over : under;
    }

    // Both lists in painter's order onto a 256 x 296 work picture.
    void paint_sprites(std::vector<uint8_t>& work) const {
        paint_list(work, FIRST_SPRITE_LIST, 8192, 0x00);
        paint_list(work, SECOND_SPRITE_LIST, 0, 0x40);
    }

private:
    // The pen of a layer pixel inside its tile's 8 x 8 cell.
    uint8_t layer_pen(uint32_t tile, int column, int row) const {
        return packed_pen(images_, TILE_IMAGES_FROM, tile, column % 8, row % 8);
    }

    void paint_list(std::vector<uint8_t>& work, uint32_t start, uint32_t tile_offset, uint8_t colour) const {
        for (int e = 0; e < 100; ++e) {
            const uint8_t* entry = memory_ + start + 5 * e;
            if ((entry[0] | entry[1] | entry[2] | entry[3] | entry[4]) == 0) return;
            if ((entry[4] & 0x01) != 0 || entry[2] < 7 || entry[2] > 239) continue;
            paint_sprite(work, entry, tile_offset, colour);
        }
    }

    // Tile of a 16 x 16 sprite at (lx, ly) of its area: t + 2, t + 3 on the
    // left, t, t + 1 on the right, the second of each pair below.
    static uint32_t small_sprite_tile(int lx, int ly) { return (lx < 8 ? 2 : 0) + (ly >= 8 ? 1 : 0); }

    // A 32 x 32 sprite is four 16 x 16 groups: 0, 1 on the right, 2, 3 on the left.
    static uint32_t large_sprite_tile(int lx, int ly) {
        const uint32_t group = (lx < 16 ? 2 : 0) + (ly >= 16 ? 1 : 0);
        return 4 * group + small_sprite_tile(lx % 16, ly % 16);
    }

    void paint_sprite(std::vector<uint8_t>& work, const uint8_t* entry, uint32_t tile_offset, uint8_t colour) const {
        const int x = 247 - entry[2], y = entry[3] + 40;
        const bool large = (entry[4] & 0x08) != 0;
        const bool mirrored = bit(entry[4], 4) != bit(entry[4], 5);
        const uint32_t code = entry[0] + 256 * (entry[1] & 7);
        const uint32_t first = 4 * code + ((entry[4] & 0x40) != 0 ? 4096 : 0) + tile_offset;
        const int side = large ? 32 : 16, left = large ? x - 16 : x;
        for (int ly = 0; ly < side; ++ly) {
            for (int lx = 0; lx < side; ++lx) {
                const uint32_t tile = first + (large ? large_sprite_tile(lx, ly) : small_sprite_tile(lx, ly));
                if (tile >= 16384) continue;
                const uint8_t pen = packed_pen(images_, SPRITE_IMAGES_FROM, tile, lx % 8, ly % 8);
                const int column = mirrored ? (large ? 2 * x - 1 : 2 * x + 15) - (left + lx) : left + lx;
                const int row = y + ly;
                if (pen == 0 || column < 0 || row > 295) continue;
                work[256 * row + column] = colour + pen;
            }
        }
    }

    const PackedImages& images_;
    const uint8_t* memory_;
    bool background_on_;
};

// The screen as the model sees it: playfield on the left, the panel in three
// 80-column pieces on the right, the rest as it was.
std::vector<uint8_t> expected_screen(const FrameModel& model) {
    std::vector<uint8_t> work(256 * 296, 0);
    for (int wy = 0; wy < 280; ++wy)
        for (int wx = 8; wx < 248; ++wx) work[256 * wy + wx] = model.expected_work_pixel(wx, wy);
    model.paint_sprites(work);

    std::vector<uint8_t> screen(320 * 240, UNTOUCHED);
    for (int sy = 0; sy < 240; ++sy) {
        for (int sx = 0; sx < 320; ++sx) {
            if (sx < 240)
                screen[320 * sy + sx] = work[256 * (sy + 40) + sx + 8];
            else if (sy < 120)
                screen[320 * sy + sx] = work[256 * (sy % 40) + 8 + 80 * (sy / 40) + sx - 240];
        }
    }
    return screen;
}

uint8_t random_byte(std::mt19937& random) { return static_cast<uint8_t>(random() & 0xFF); }

// A visible-or-not entry that is never all zero, drawn from the awkward
// values: x bytes at the edges of visibility, large sprites across column 0,
// rows past the bottom, codes whose tiles run past the sprite set.
void write_sprite_entry(uint8_t* entry, std::mt19937& random) {
    static constexpr uint8_t EDGE_X_BYTES[] = {6, 7, 239, 240, 232, 236, 238};
    entry[0] = random_byte(random);
    entry[1] = random_byte(random);
    if (random() % 4 == 0) {
        entry[0] |= 0xF8;
        entry[1] |= 0x07;
    }
    entry[2] = random() % 3 == 0 ? EDGE_X_BYTES[random() % std::size(EDGE_X_BYTES)] : random_byte(random);
    entry[3] = random() % 4 == 0 ? static_cast<uint8_t>(240 + random() % 16) : random_byte(random);
    entry[4] = random_byte(random);
    if (random() % 5 != 0) entry[4] &= ~0x01;
    if ((entry[0] | entry[1] | entry[2] | entry[3] | entry[4]) == 0) entry[4] = 0x08;
}

void write_sprite_list(uint8_t* list, int length, std::mt19937& random) {
    const int written = length == NO_TERMINATOR ? 120 : length;
    for (int e = 0; e < written; ++e) write_sprite_entry(list + 5 * e, random);
    if (length != NO_TERMINATOR) {
        std::fill_n(list + 5 * length, 5, uint8_t{0});
        // Entries after the end, which must not show.
        for (int e = length + 1; e < length + 6; ++e) write_sprite_entry(list + 5 * e, random);
    }
}

std::string case_name(const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; }

const FrameCase CASES[] = {
    {"RowScrollFromTheTopWithNoScrolls", 1, 0, 0xFF, 0, true, 30, 40, false},
    {"RowScrollByTheLastRow", 2, 15, 0xF0, 255, true, NO_TERMINATOR, 25, false},
    {"ColumnWrapIgnoresTheRowScroll", 3, 16, 0xEF, 77, true, 60, NO_TERMINATOR, false},
    {"WidestColumnWrap", 4, 255, 0x00, 255, true, 0, 12, false},
    {"MiddleScrolls", 5, 131, 0x9A, 200, true, 45, 45, false},
    {"BackgroundSwitchedOff", 6, 200, 0xF8, 130, false, 35, 50, false},
    {"ShortImagesDrawTheirMissingTilesAsPenZero", 7, 40, 0xFA, 19, true, 70, 70, true},
};

class ComposedFrameReferenceTest : public video_test::VideoTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        video_test::VideoTest::SetUp();
        const FrameCase& c = GetParam();
        std::mt19937 random(c.seed);

        for (std::size_t i = TILE_IMAGES_FROM; i < IMAGES_END; ++i) {
            images_[i].bytes.resize(IMAGE_BYTES);
            for (uint8_t& byte : images_[i].bytes) byte = random_byte(random);
            images_[i].size = IMAGE_BYTES;
        }
        if (c.short_images) {
            images_[5].size = 1000;   // part of the background's tiles
            images_[9].size = 0;      // the foreground's last image
            images_[12].size = 1000;  // sprites, both lists
            images_[17].size = 0;     // list 1's last tiles
        }
        for (std::size_t i = TILE_IMAGES_FROM; i < IMAGES_END; ++i)
            rom_images[i] = RomImage{images_[i].bytes.data(), images_[i].size};
        decode_graphics();

        for (uint8_t& byte : mem) byte = random_byte(random);
        write_sprite_list(mem + FIRST_SPRITE_LIST, c.list_1_length, random);
        write_sprite_list(mem + SECOND_SPRITE_LIST, c.list_2_length, random);
        mem[BACKGROUND_COLUMN_SCROLL] = c.background_scroll;
        mem[FOREGROUND_COLUMN_SCROLL] = c.foreground_scroll_x;
        mem[FOREGROUND_ROW_SCROLL] = c.foreground_scroll_y;
        layer_enabled = c.background_on;

        clear_bitmap(video_screen, UNTOUCHED);
        draw_frame();
    }

    void TearDown() override {
        for (std::size_t i = TILE_IMAGES_FROM; i < IMAGES_END; ++i) rom_images[i] = RomImage{};
    }

    PackedImages images_;
};

TEST_P(ComposedFrameReferenceTest, EveryScreenPixelMatchesTheModel) {
    const FrameModel model(images_, mem, GetParam().background_on);
    const std::vector<uint8_t> expected = expected_screen(model);

    int differences = 0;
    std::ostringstream first;
    for (int sy = 0; sy < 240; ++sy) {
        for (int sx = 0; sx < 320; ++sx) {
            const int want = expected[320 * sy + sx], got = video_test::pixel(video_screen, sx, sy);
            if (want == got) continue;
            if (++differences <= 8)
                first << " (" << sx << ", " << sy << "): expected 0x" << std::hex << want << ", got 0x" << got
                      << std::dec << ";";
        }
    }
    EXPECT_EQ(differences, 0) << "first differing pixels:" << first.str();
}

TEST_P(ComposedFrameReferenceTest, LoadedPaletteMatchesTheModel) {
    const DisplayPalette& loaded = display_palette;
    for (int n = 0; n < 128; ++n) {
        const uint8_t low = mem[COLOUR_WORDS + 2 * n], high = mem[COLOUR_WORDS + 2 * n + 1];
        const int red = low & 0x1F, green = (low >> 5) | (high & 0x03) << 3, blue = (high >> 2) & 0x1F;
        EXPECT_EQ(loaded[n].r, 2 * red) << "entry " << n;
        EXPECT_EQ(loaded[n].g, 2 * green) << "entry " << n;
        EXPECT_EQ(loaded[n].b, 2 * blue) << "entry " << n;
    }
    EXPECT_EQ(loaded[255].r, 63);
    EXPECT_EQ(loaded[255].g, 63);
    EXPECT_EQ(loaded[255].b, 63);
}

INSTANTIATE_TEST_SUITE_P(RandomFrames, ComposedFrameReferenceTest, ::testing::ValuesIn(CASES), case_name);

}  // namespace video_reference
