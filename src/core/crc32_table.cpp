// The CRC-32 of the web page's build, which has no zlib.
#include "core/crc32.hpp"

#include "core/crc32_table.hpp"

namespace torvex {

uint32_t crc32_update(uint32_t crc, const uint8_t* bytes, std::size_t length) {
    return table_crc32_update(crc, bytes, length);
}

}  // namespace torvex
