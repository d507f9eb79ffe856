// The CRC-32 of a table of its own, for a build without zlib (the web
// page's): the reflected polynomial 0xEDB88320, one table look-up a byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvex {

constexpr std::array<uint32_t, 256> CRC32_TABLE = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

inline uint32_t table_crc32_update(uint32_t crc, const uint8_t* bytes, std::size_t length) {
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) crc = CRC32_TABLE[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace torvex
