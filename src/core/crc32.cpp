// The CRC-32 from zlib, which every build but the web page's links.
#include "core/crc32.hpp"

#include <zlib.h>

namespace torvex {

uint32_t crc32_update(uint32_t crc, const uint8_t* bytes, std::size_t length) {
    return static_cast<uint32_t>(crc32_z(crc, bytes, length));
}

}  // namespace torvex
