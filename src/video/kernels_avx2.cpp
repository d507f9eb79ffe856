// The x86-64 path of processors with AVX2: thirty-two pixels a vector. This
// unit alone is compiled for AVX2, and only run where the processor has it;
// all it makes is private to it but the table at the end.
#include <immintrin.h>

#include "video/kernel_bodies.hpp"

namespace torvex {

namespace {

struct HalfLanes {
    using Vector = __m128i;
    static constexpr int WIDTH = 16;
    static Vector load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void store(uint8_t* at, Vector vector) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), vector); }
    static Vector choose_drawn(Vector over, Vector under) {
        const Vector undrawn = _mm_cmpeq_epi8(_mm_and_si128(over, _mm_set1_epi8(0x0F)), _mm_setzero_si128());
        return _mm_blendv_epi8(over, under, undrawn);
    }
    // MASK's lanes from chosen, the others from kept.
    static Vector keep_where(Vector mask, Vector chosen, Vector kept) { return _mm_blendv_epi8(kept, chosen, mask); }
};

struct Avx2Lanes {
    using Vector = __m256i;
    // Composes the pieces narrower than 32 pixels.
    using Half = HalfLanes;
    static constexpr int WIDTH = 32;
    static Vector load(const uint8_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static void store(uint8_t* at, Vector vector) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), vector); }
    static Vector choose_drawn(Vector over, Vector under) {
        const Vector pens = _mm256_and_si256(over, _mm256_set1_epi8(0x0F));
        const Vector undrawn = _mm256_cmpeq_epi8(pens, _mm256_setzero_si256());
        return _mm256_blendv_epi8(over, under, undrawn);
    }
};

using kernel_bodies::TILEMAP_RUN;
constexpr int CELLS_ACROSS = 4;  // four cells side by side make one 32-pixel row

// Four rows of four tiles, coloured, a vector each (tile t's rows 0-3 in its
// four 8-byte lanes), turned into four bitmap rows: row r is the rows r of
// tiles 3, 2, 1, 0 from left to right.
void store_four_rows(uint8_t* at, const __m256i tile[CELLS_ACROSS]) {
    const __m256i even32 = _mm256_unpacklo_epi64(tile[3], tile[2]);  // rows 0 and 2 of tiles 3, 2
    const __m256i odd32 = _mm256_unpackhi_epi64(tile[3], tile[2]);
    const __m256i even10 = _mm256_unpacklo_epi64(tile[1], tile[0]);
    const __m256i odd10 = _mm256_unpackhi_epi64(tile[1], tile[0]);
    Avx2Lanes::store(at, _mm256_permute2x128_si256(even32, even10, 0x20));
    Avx2Lanes::store(at + BITMAP_PITCH, _mm256_permute2x128_si256(odd32, odd10, 0x20));
    Avx2Lanes::store(at + 2 * BITMAP_PITCH, _mm256_permute2x128_si256(even32, even10, 0x31));
    Avx2Lanes::store(at + 3 * BITMAP_PITCH, _mm256_permute2x128_si256(odd32, odd10, 0x31));
}

// Four cells side by side at a time (entries 32 apart), so that every store
// is a whole 32-pixel row of them.
void draw_tilemap(const TileDrawing& drawing) {
    const TileDrawing d = drawing;  // copied out, as the stores could reach the record
    for (int i = 0; i < d.run_length; ++i) {
        for (int k = d.first_run; k < d.first_run + d.runs; k += CELLS_ACROSS) {
            uint8_t* const cell =
                d.pixels + TILE_SIDE * i * BITMAP_PITCH + (LAYER_SIDE - TILE_SIDE * (k + CELLS_ACROSS));
            const uint8_t* tile[CELLS_ACROSS];
            __m256i colours[CELLS_ACROSS];
            for (int t = 0; t < CELLS_ACROSS; ++t) {
                const int n = TILEMAP_RUN * (k + t) + i;
                const TileLook look = d.looks[d.attributes[n]];
                tile[t] = d.tiles + look.tile_bytes + DECODED_TILE_BYTES * d.codes[n];
                colours[t] = Avx2Lanes::load(d.colour_rows + look.colour_row);
            }
            for (int half = 0; half < 2; ++half) {
                __m256i rows[CELLS_ACROSS];
                for (int t = 0; t < CELLS_ACROSS; ++t) {
                    rows[t] = _mm256_add_epi8(Avx2Lanes::load(tile[t] + 4 * TILE_SIDE * half), colours[t]);
                }
                store_four_rows(cell + 4 * half * BITMAP_PITCH, rows);
            }
        }
    }
}

}  // namespace

const VideoKernels AVX2_KERNELS = {
    draw_tilemap,
    kernel_bodies::compose_rows<Avx2Lanes>,
    kernel_bodies::copy_rows<Avx2Lanes>,
};

}  // namespace torvex
