// The packing of the rewind's deltas, which are mostly zeros: LZ4 where the
// build has it, the runs of zeros alone where it has not (the web page's).
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvex {

// The most bytes SIZE bytes can pack into.
std::size_t delta_packed_bound(std::size_t size);

// Packs SIZE bytes into OUT (of delta_packed_bound(SIZE) bytes); the bytes written.
std::size_t pack_delta(const uint8_t* in, std::size_t size, uint8_t* out);

// Unpacks what pack_delta wrote (PACKED bytes) into SIZE bytes.
void unpack_delta(const uint8_t* in, std::size_t packed, uint8_t* out, std::size_t size);

}  // namespace torvex
