// The bodies of the video's loops, written once over a type of lanes that
// says how a vector of WIDTH pixels is loaded, stored, added and chosen
// between. Each vector path instantiates them in a unit of its own with
// lanes of its own. Everything here is a template: a unit compiled for a
// wider instruction set, whose lanes live in an unnamed namespace, then
// keeps every copy it makes to itself.
#pragma once

#include <cstdint>
#include <cstring>

#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/video_kernels.hpp"

namespace torvex {

namespace kernel_bodies {

constexpr int TILEMAP_RUN = 32;  // entries of a run, one column of cells

// A vector or word of pixels from memory and back, at any alignment; always
// inlined, so that no copy compiled for a wider instruction set is shared.
template <class Vector>
[[gnu::always_inline]] inline Vector load_bytes(const uint8_t* at) {
    Vector vector;
    std::memcpy(&vector, at, sizeof vector);
    return vector;
}

template <class Vector>
[[gnu::always_inline]] inline void store_bytes(uint8_t* at, Vector vector) {
    std::memcpy(at, &vector, sizeof vector);
}

// A span of width pixels, at least one vector wide: four vectors a step,
// the last step overlapping the one before it rather than leave a tail
// (choosing twice over the same pixels changes nothing more, so the
// composition may write over its own under); narrower than four vectors,
// one vector a step, the same way.
template <class Lanes, class Step>
void each_vector(int width, Step step) {
    constexpr int W = Lanes::WIDTH;
    const auto four_at = [&](int x) {
        step.template at<Lanes>(x);
        step.template at<Lanes>(x + W);
        step.template at<Lanes>(x + 2 * W);
        step.template at<Lanes>(x + 3 * W);
    };
    if (width >= 4 * W) {
        for (int x = 0; x < width - 4 * W; x += 4 * W) four_at(x);
        four_at(width - 4 * W);
    } else {
        for (int x = 0; x < width - W; x += W) step.template at<Lanes>(x);
        step.template at<Lanes>(width - W);
    }
}

struct CopyStep {
    uint8_t* to;
    const uint8_t* from;
    template <class Lanes>
    void at(int x) const {
        Lanes::store(to + x, Lanes::load(from + x));
    }
};

struct ComposeStep {
    uint8_t* to;
    const uint8_t* under;
    const uint8_t* over;
    template <class Lanes>
    void at(int x) const {
        Lanes::store(to + x, Lanes::choose_drawn(Lanes::load(over + x), Lanes::load(under + x)));
    }
};

// Rows narrower than a vector (the frame copies none) byte by byte.
template <class Lanes>
void copy_rows(uint8_t* to, int to_pitch, const uint8_t* from, int from_pitch, int width, int rows) {
    if (width < Lanes::WIDTH) {
        for (int row = 0; row < rows; ++row, to += to_pitch, from += from_pitch)
            std::memcpy(to, from, static_cast<std::size_t>(width));
        return;
    }
    for (int row = 0; row < rows; ++row, to += to_pitch, from += from_pitch) {
        each_vector<Lanes>(width, CopyStep{to, from});
    }
}

// Sixteen 0xFF then sixteen 0x00: from 16 - n on, the mask of the first n lanes.
alignas(16) inline constexpr uint8_t FIRST_LANES[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A piece narrower than sixteen pixels: one vector a row, the lanes past the
// width keeping what the row holds. Its loads reach up to fifteen bytes past
// the piece, into the next row or the bitmaps' slack row, and what they bring
// from there is stored back unchanged.
template <class Lanes>
void compose_narrow_rows(uint8_t* to, const uint8_t* under, const uint8_t* over, int width, int rows) {
    static_assert(Lanes::WIDTH == 16);
    const typename Lanes::Vector piece = Lanes::load(FIRST_LANES + 16 - width);
    for (int row = 0; row < rows; ++row, to += BITMAP_PITCH, under += BITMAP_PITCH, over += BITMAP_PITCH) {
        const typename Lanes::Vector chosen = Lanes::choose_drawn(Lanes::load(over), Lanes::load(under));
        Lanes::store(to, Lanes::keep_where(piece, chosen, Lanes::load(to)));
    }
}

template <class Lanes>
void compose_rows(uint8_t* to, const uint8_t* under, const uint8_t* over, int width, int rows) {
    if (width < Lanes::WIDTH) {
        if constexpr (Lanes::WIDTH > 16) return compose_rows<typename Lanes::Half>(to, under, over, width, rows);
        else return compose_narrow_rows<Lanes>(to, under, over, width, rows);
    }
    for (int row = 0; row < rows; ++row, to += BITMAP_PITCH, under += BITMAP_PITCH, over += BITMAP_PITCH) {
        each_vector<Lanes>(width, ComposeStep{to, under, over});
    }
}

// Two runs side by side a step, a row of sixteen pixels to a vector: run
// k + 1's cell on the left, run k's on the right, each row of the two tiles
// loaded into the halves of one vector, their colours added (pens fit in the
// low nibble, so the addition never carries) and stored whole.
template <class Lanes>
void draw_tilemap_in_pairs(const TileDrawing& drawing) {
    static_assert(Lanes::WIDTH == 2 * TILE_SIDE);
    // Copied out, as the stores could reach the record for all the compiler knows.
    const TileDrawing d = drawing;
    for (int k = d.first_run; k < d.first_run + d.runs; k += 2) {
        uint8_t* cell = d.pixels + (LAYER_SIDE - TILE_SIDE * (k + 2));
        const uint8_t* const codes = d.codes + TILEMAP_RUN * k;
        const uint8_t* const attributes = d.attributes + TILEMAP_RUN * k;
        for (int i = 0; i < d.run_length; ++i, cell += TILE_SIDE * BITMAP_PITCH) {
            const TileLook right = d.looks[attributes[i]];
            const TileLook left = d.looks[attributes[TILEMAP_RUN + i]];
            const uint8_t* const right_tile = d.tiles + right.tile_bytes + DECODED_TILE_BYTES * codes[i];
            const uint8_t* const left_tile = d.tiles + left.tile_bytes + DECODED_TILE_BYTES * codes[TILEMAP_RUN + i];
            const typename Lanes::Vector colours =
                Lanes::load_halves(d.colour_rows + left.colour_row, d.colour_rows + right.colour_row);
            for (int row = 0; row < static_cast<int>(TILE_SIDE); ++row) {
                const int at = TILE_SIDE * row;
                Lanes::store(cell + row * BITMAP_PITCH,
                             Lanes::add(Lanes::load_halves(left_tile + at, right_tile + at), colours));
            }
        }
    }
}

}  // namespace kernel_bodies

}  // namespace torvex
