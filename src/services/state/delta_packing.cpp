// The rewind's deltas through LZ4.
#include "services/state/delta_packing.hpp"

#include <lz4.h>

namespace torvex {

// The worst case for data that do not compress, a little more than SIZE. LZ4 gives 0 for a size
// beyond its input limit.
std::size_t delta_packed_bound(std::size_t size) {
    return static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(size)));
}

// OUT must have room for delta_packed_bound(size) bytes, as LZ4 is told it may write that many.
std::size_t pack_delta(const uint8_t* in, std::size_t size, uint8_t* out) {
    const int bound = LZ4_compressBound(static_cast<int>(size));
    return static_cast<std::size_t>(LZ4_compress_default(reinterpret_cast<const char*>(in),
                                                         reinterpret_cast<char*>(out), static_cast<int>(size), bound));
}

// An LZ4 block records neither length, so the caller must keep both: PACKED as pack_delta returned
// it, and SIZE as the room in OUT.
void unpack_delta(const uint8_t* in, std::size_t packed, uint8_t* out, std::size_t size) {
    LZ4_decompress_safe(reinterpret_cast<const char*>(in), reinterpret_cast<char*>(out), static_cast<int>(packed),
                        static_cast<int>(size));
}

}  // namespace torvex
