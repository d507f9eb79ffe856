// A packing of bytes that are mostly zeros, with no library: groups of a
// run of zeros and a run of bytes as they are, each group a 16-bit count of
// each (little-endian) and then the bytes. A run of fewer than
// ZERO_RUN_LEAST zeros stays among the bytes as they are, so that no group
// costs more than it saves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvex {

constexpr std::size_t ZERO_RUN_LEAST = 4;

std::size_t zero_runs_bound(std::size_t size);
std::size_t pack_zero_runs(const uint8_t* in, std::size_t size, uint8_t* out);
// Stops at the end of either side: bytes that were not packed here unpack
// to no more than SIZE bytes.
void unpack_zero_runs(const uint8_t* in, std::size_t packed, uint8_t* out, std::size_t size);

}  // namespace torvex
