// The portable path: sixteen pixels a vector in the compiler's own vector
// type, which it maps to SSE2 on x86-64 and to NEON on 64-bit ARM.
#include "video/kernel_bodies.hpp"

namespace torvex {

namespace {

using PixelVector = uint8_t __attribute__((vector_size(16)));
using HalvesVector = uint64_t __attribute__((vector_size(16)));

struct PortableLanes {
    using Vector = PixelVector;
    static constexpr int WIDTH = 16;
    static Vector load(const uint8_t* at) { return kernel_bodies::load_bytes<Vector>(at); }
    static void store(uint8_t* at, Vector vector) { kernel_bodies::store_bytes(at, vector); }
    static Vector add(Vector a, Vector b) { return a + b; }
    static Vector choose_drawn(Vector over, Vector under) { return (over & 0x0F) != 0 ? over : under; }
    // MASK's lanes from chosen, the others from kept.
    static Vector keep_where(Vector mask, Vector chosen, Vector kept) { return mask != 0 ? chosen : kept; }
    // Eight pixels from left, then eight from right.
    static Vector load_halves(const uint8_t* left, const uint8_t* right) {
        const HalvesVector halves = {kernel_bodies::load_bytes<uint64_t>(left),
                                     kernel_bodies::load_bytes<uint64_t>(right)};
        return reinterpret_cast<Vector>(halves);
    }
};

}  // namespace

const VideoKernels PORTABLE_KERNELS = {
    kernel_bodies::draw_tilemap_in_pairs<PortableLanes>,
    kernel_bodies::compose_rows<PortableLanes>,
    kernel_bodies::copy_rows<PortableLanes>,
};

}  // namespace torvex
