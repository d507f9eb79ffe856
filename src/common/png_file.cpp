/*
 * Wraps rows that the caller has already filtered into a whole PNG in memory: zlib packs them
 * first, and if that fails the result is empty; otherwise the chunks are appended to one buffer in
 * file order.
 */
#include "common/png_file.hpp"

#include <zlib.h>

#include <string_view>

namespace torvex {

namespace {

void put_be32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    put_be32(out, static_cast<uint32_t>(data.size()));
    // An index, not a pointer, since the inserts may move the buffer; the CRC starts here, past
    // the length.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_be32(out, static_cast<uint32_t>(crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at))));
}

}  // namespace

std::vector<uint8_t> png_file(int width, int height, uint8_t colour_type, const std::vector<uint8_t>& palette,
                              const std::vector<uint8_t>& filtered_rows, int compression_level) {
    uLongf packed_size = compressBound(static_cast<uLong>(filtered_rows.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, filtered_rows.data(), static_cast<uLong>(filtered_rows.size()),
                  compression_level) != Z_OK) {
        return {};
    }
    // compress2 has replaced the worst-case bound in packed_size with the bytes written, so the
    // unused tail goes.
    packed.resize(packed_size);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_be32(header, static_cast<uint32_t>(width));
    put_be32(header, static_cast<uint32_t>(height));
    // Eight bits per sample, the colour type, then deflate, the standard filter method and no
    // interlacing.
    header.insert(header.end(), {8, colour_type, 0, 0, 0});
    put_chunk(out, "IHDR", header);
    if (!palette.empty()) put_chunk(out, "PLTE", palette);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace torvex
