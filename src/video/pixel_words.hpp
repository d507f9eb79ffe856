// Eight pixels at a time in one 64-bit word, least significant byte
// leftmost: the sprites draw a word of a tile row per step.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace torvex {

static_assert(std::endian::native == std::endian::little, "a pixel word holds its leftmost pixel lowest");

constexpr uint64_t EVERY_BYTE = 0x0101010101010101ull;

inline uint64_t load_pixels(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

inline void store_pixels(uint8_t* at, uint64_t word) { std::memcpy(at, &word, sizeof word); }

// 0xFF in every byte whose pen (0-15) is not 0, else 0x00. Adding 0x7F to a
// pen sets its top bit only when the pen is at least 1, without a carry
// into the next byte.
inline uint64_t drawn_pen_mask(uint64_t pens) {
    const uint64_t top_bits = (pens + 0x7F * EVERY_BYTE) & (0x80 * EVERY_BYTE);
    return (top_bits >> 7) * 0xFF;
}

// Puts the bytes of colours where their pens are not 0, keeping the rest.
inline void store_drawn_pixels(uint8_t* at, uint64_t pens, uint64_t colours) {
    const uint64_t drawn = drawn_pen_mask(pens);
    store_pixels(at, (load_pixels(at) & ~drawn) | (colours & drawn));
}

}  // namespace torvex
