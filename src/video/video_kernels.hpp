// The video's inner loops, one table of routines per vector path: the tile
// rows of a layer, the composition of a foreground over what lies under it,
// and the copy of rows between bitmaps. Every path draws the same pixels.
#pragma once

#include <cstdint>

namespace torvex {

// What an attribute byte selects, as the loops use it: the byte offset of
// its tile bank in the tile set, and of its colour bank's row of colours.
struct TileLook {
    uint32_t tile_bytes;
    uint32_t colour_row;
};

// One tilemap to draw: entry n = 32k + i (i below run_length) fills the
// 8 x 8 cell at (248 - 8k, 8i) of pixels (rows 256 bytes apart) with its
// tile, the colour added to every pen.
struct TileDrawing {
    uint8_t* pixels;
    const uint8_t* codes;
    const uint8_t* attributes;
    const TileLook* looks;
    const uint8_t* colour_rows;  // 32 bytes a colour bank, each byte 16 x the bank
    const uint8_t* tiles;
    int run_length;
    // The runs drawn: runs first_run to first_run + runs - 1, four at a time.
    int first_run;
    int runs;
};

struct VideoKernels {
    void (*draw_tilemap)(const TileDrawing& drawing);
    // Row by row, 256 bytes apart: each pixel of over whose pen (low four
    // bits) is not 0, else the pixel of under. under may be to itself. The
    // loads may reach fifteen bytes past the last row's width.
    void (*compose_rows)(uint8_t* to, const uint8_t* under, const uint8_t* over, int width, int rows);
    void (*copy_rows)(uint8_t* to, int to_pitch, const uint8_t* from, int from_pitch, int width, int rows);
};

extern const VideoKernels PORTABLE_KERNELS;
#if defined(__x86_64__)
extern const VideoKernels SSE2_KERNELS;
extern const VideoKernels AVX2_KERNELS;
#endif

}  // namespace torvex
