#include "tools/icon/rgba_png.hpp"

#include <zlib.h>

#include <string_view>

namespace icon_tool {

namespace {

void append_big_endian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk's CRC covers its type and its data, not its length. Empty data
// is left out of it: zlib takes a null buffer for a request of the CRC's
// starting value.
void append_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    append_big_endian(out, static_cast<uint32_t>(data.size()));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    append_big_endian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encode_rgba_png(const SquarePicture& picture) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    append_big_endian(header, static_cast<uint32_t>(picture.side));
    append_big_endian(header, static_cast<uint32_t>(picture.side));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    append_chunk(out, "IHDR", header);

    // Each row: its filter byte (0, none), then red, green, blue and alpha
    // of every pixel.
    std::vector<uint8_t> rows;
    for (int y = 0; y < picture.side; ++y) {
        rows.push_back(0);
        for (int x = 0; x < picture.side; ++x) {
            const uint32_t argb = picture.at(x, y);
            rows.insert(rows.end(), {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                     static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)});
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        return {};
    }
    packed.resize(packed_size);
    append_chunk(out, "IDAT", packed);
    append_chunk(out, "IEND", {});
    return out;
}

}  // namespace icon_tool
