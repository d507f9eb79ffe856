// The x86-64 path of every processor: sixteen pixels a vector in SSE2.
#include <emmintrin.h>

#include "video/kernel_bodies.hpp"

namespace torvex {

namespace {

struct Sse2Lanes {
    using Vector = __m128i;
    static constexpr int WIDTH = 16;
    static Vector load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void store(uint8_t* at, Vector vector) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), vector); }
    static Vector add(Vector a, Vector b) { return _mm_add_epi8(a, b); }
    static Vector choose_drawn(Vector over, Vector under) {
        const Vector undrawn = _mm_cmpeq_epi8(_mm_and_si128(over, _mm_set1_epi8(0x0F)), _mm_setzero_si128());
        // over, with the bits where it differs from under flipped where undrawn.
        return _mm_xor_si128(over, _mm_and_si128(undrawn, _mm_xor_si128(over, under)));
    }
    // MASK's lanes from chosen, the others from kept.
    static Vector keep_where(Vector mask, Vector chosen, Vector kept) {
        return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, kept));
    }
    // Eight pixels from left, then eight from right.
    static Vector load_halves(const uint8_t* left, const uint8_t* right) {
        const __m128d low = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)));
        return _mm_castpd_si128(_mm_loadh_pd(low, reinterpret_cast<const double*>(right)));
    }
};

}  // namespace

const VideoKernels SSE2_KERNELS = {
    kernel_bodies::draw_tilemap_in_pairs<Sse2Lanes>,
    kernel_bodies::compose_rows<Sse2Lanes>,
    kernel_bodies::copy_rows<Sse2Lanes>,
};

}  // namespace torvex
