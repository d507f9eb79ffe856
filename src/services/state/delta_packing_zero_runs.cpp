// The rewind's deltas in a build without LZ4 (the web page's): the runs of
// zeros packed alone, which is most of what LZ4 gains on them.
#include "services/state/delta_packing.hpp"

#include "services/state/zero_runs.hpp"

namespace torvex {

std::size_t delta_packed_bound(std::size_t size) { return zero_runs_bound(size); }

std::size_t pack_delta(const uint8_t* in, std::size_t size, uint8_t* out) { return pack_zero_runs(in, size, out); }

void unpack_delta(const uint8_t* in, std::size_t packed, uint8_t* out, std::size_t size) {
    unpack_zero_runs(in, packed, out, size);
}

}  // namespace torvex
