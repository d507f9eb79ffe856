// The icon's PNG files, read back with zlib alone: the chunks and their
// CRCs, the header, and every pixel's four channels.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "tools/icon/rgba_png.hpp"

namespace rgba_png_test {
namespace {

using namespace icon_tool;

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crc_right = false;
};

// Each byte is widened before its shift: a plain uint8_t would become int, where a first byte of
// 0x80 or more shifted by 24 reaches the sign bit.
uint32_t big_endian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The chunks after the signature; empty when the file is cut short.
std::vector<Chunk> chunks_of(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and CRC, 4 each, around data that may be
    // empty.
    while (at + 12 <= png.size()) {
        const uint32_t length = big_endian(&png[at]);
        if (at + 12 + length > png.size()) return {};
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length, hence the start at 4 and the 4
        // + length bytes.
        chunk.crc_right = crc32(0, &png[at + 4], 4 + length) == big_endian(&png[at + 8 + length]);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // Fewer than 12 bytes left over also count as a broken file.
    return at == png.size() ? chunks : std::vector<Chunk>{};
}

TEST(RgbaPngTest, HoldsEveryPixelAsRedGreenBlueAndAlpha) {
    // 0x80A0B0C0 has channels greater than its alpha, so colours multiplied by alpha would show up
    // as a difference.
    const SquarePicture picture{3, {0xFF112233, 0x00000000, 0x80A0B0C0, 0xFFFFFFFF, 0x01020304, 0xFF000000,
                                    0x7F7F7F7F, 0xFF00FF00, 0x12345678}};
    const std::vector<uint8_t> png = encode_rgba_png(picture);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    const std::vector<Chunk> chunks = chunks_of(png);
    ASSERT_EQ(chunks.size(), 3u);
    for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crc_right) << chunk.type;
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 3, height 3, 8 bits a channel, colour type 6 for RGBA, then compression, filter and
    // interlace methods, all 0.
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 3, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    // Each row: filter byte 0, then the pixels.
    std::vector<uint8_t> rows(3 * (1 + 3 * 4));
    // Goes in as the room available, 3 rows of 13 bytes or 39, and comes back as the bytes
    // unpacked.
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(size, rows.size());
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = &rows[static_cast<std::size_t>(y) * 13];
        EXPECT_EQ(row[0], 0) << "row " << y;
        for (int x = 0; x < 3; ++x) {
            const uint32_t argb = picture.at(x, y);
            const uint8_t* pixel = row + 1 + 4 * x;
            // Alpha moves from the top byte to the bottom: 0x80A0B0C0 is stored as A0 B0 C0 80.
            EXPECT_EQ(big_endian(pixel), argb << 8 | argb >> 24) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace rgba_png_test
