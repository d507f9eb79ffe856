// The CRC-32 of tables of its own, for a build without zlib (the web
// page's): the reflected polynomial 0xEDB88320, eight bytes at a time
// through eight tables (each the one before it moved on by a byte), the
// bytes left one at a time. The rewind takes the CRC of a whole state at
// every pass, so this is on the page's path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvex {

using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Crc32Tables CRC32_TABLES = [] {
    Crc32Tables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t t = 1; t < tables.size(); ++t) {
        for (uint32_t n = 0; n < 256; ++n) {
            const uint32_t before = tables[t - 1][n];
            tables[t][n] = (before >> 8) ^ tables[0][before & 0xFF];
        }
    }
    return tables;
}();

// Four bytes as a little-endian word, whatever the host's order.
inline uint32_t little_endian_word(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

inline uint32_t table_crc32_update(uint32_t crc, const uint8_t* bytes, std::size_t length) {
    const Crc32Tables& t = CRC32_TABLES;
    crc = ~crc;
    for (; length >= 8; bytes += 8, length -= 8) {
        const uint32_t low = crc ^ little_endian_word(bytes);
        const uint32_t high = little_endian_word(bytes + 4);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; length > 0; ++bytes, --length) crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace torvex
