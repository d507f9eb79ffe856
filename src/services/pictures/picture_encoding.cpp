#include "services/pictures/picture_encoding.hpp"

#include <zlib.h>

#include "common/png_file.hpp"
#include "video/palette.hpp"

namespace torvex {

namespace {

void put_le16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put_palette(std::vector<uint8_t>& out, const PictureSource& picture) {
    for (const auto& colour : *picture.palette) {
        for (const uint8_t gun : colour) out.push_back(eight_bit_gun(gun));
    }
}

constexpr int PCX_HEADER_BYTES = 128;
constexpr int PCX_LONGEST_RUN = 63;
constexpr uint8_t PCX_RUN = 0xC0;
constexpr uint8_t PCX_PALETTE_MARK = 0x0C;

// A run of one byte, or a byte that would read as a run's count, takes two bytes.
void put_pcx_run(std::vector<uint8_t>& out, uint8_t value, int count) {
    if (count > 1 || value >= PCX_RUN) out.push_back(static_cast<uint8_t>(PCX_RUN | count));
    out.push_back(value);
}

}  // namespace

std::vector<uint8_t> encode_pcx(const PictureSource& picture) {
    // Each row is an even number of bytes; the padding byte holds colour 0.
    const int bytes_per_line = picture.width + (picture.width & 1);
    std::vector<uint8_t> out{10, 5, 1, 8};
    put_le16(out, 0);
    put_le16(out, 0);
    put_le16(out, picture.width - 1);
    put_le16(out, picture.height - 1);
    put_le16(out, picture.width);
    put_le16(out, picture.height);
    out.resize(out.size() + 48 + 1);  // the 16-colour palette, unused, and a reserved byte
    out.push_back(1);                 // one plane
    put_le16(out, bytes_per_line);
    put_le16(out, 1);  // a colour palette
    out.resize(PCX_HEADER_BYTES);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rows[y];
        int x = 0;
        while (x < bytes_per_line) {
            const uint8_t value = x < picture.width ? row[x] : 0;
            int count = 1;
            while (x + count < bytes_per_line && count < PCX_LONGEST_RUN &&
                   (x + count < picture.width ? row[x + count] : 0) == value) {
                ++count;
            }
            put_pcx_run(out, value, count);
            x += count;
        }
    }
    out.push_back(PCX_PALETTE_MARK);
    put_palette(out, picture);
    return out;
}

std::vector<uint8_t> encode_png(const PictureSource& picture) {
    std::vector<uint8_t> palette;
    put_palette(palette, picture);
    // Every row starts with its filter byte, 0: none.
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(picture.height) * (picture.width + 1));
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rows[y];
        rows.push_back(0);
        rows.insert(rows.end(), row, row + picture.width);
    }
    return png_file(picture.width, picture.height, PNG_PALETTE, palette, rows, Z_BEST_SPEED);
}

}  // namespace torvex
