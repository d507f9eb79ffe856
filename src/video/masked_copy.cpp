/*
 * Copies row by row, in steps chosen by width: sixteen-pixel vectors from 16 up, otherwise
 * eight-pixel words, then single pixels.
 */
#include "video/masked_copy.hpp"

#include "video/bitmaps.hpp"
#include "video/pixel_words.hpp"

void masked_copy(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    const uint8_t* from = bitmap_pixels(src) + sy * BITMAP_PITCH + sx;
    uint8_t* to = bitmap_pixels(dst) + dy * BITMAP_PITCH + dx;
    for (int row = 0; row < h; ++row, from += BITMAP_PITCH, to += BITMAP_PITCH) {
        if (w >= 16) {
            // The last vector overlaps the one before it rather than leave a tail.
            for (int x = 0; x < w - 16; x += 16) store_drawn_pixel_vector(to + x, load_pixel_vector(from + x));
            // With w = 20 the loop stores columns 0-15 and this 4-19; with w = 16 this alone
            // covers the row.
            store_drawn_pixel_vector(to + w - 16, load_pixel_vector(from + w - 16));
            continue;
        }
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            const uint64_t pixels = load_pixels(from + x);
            // The pens go without their colour bits: a byte like 0x90 plus 0x7F would carry into
            // its neighbour.
            store_drawn_pixels(to + x, pixels & LOW_NIBBLES, pixels);
        }
        for (; x < w; ++x) {
            if ((from[x] & 0x0F) != 0) to[x] = from[x];
        }
    }
}
