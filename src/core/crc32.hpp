// The CRC-32 of zlib and of the .zip format, by which the states and the
// recordings name a ROM set and a state file checks its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvex {

// CRC carried on over LENGTH more bytes; 0 starts one.
uint32_t crc32_update(uint32_t crc, const uint8_t* bytes, std::size_t length);

}  // namespace torvex
