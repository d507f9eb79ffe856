// The video's memory bitmaps: one byte per pixel, palette indices, rows 256
// bytes apart in one block; and the bitmap that stands for the screen.
#pragma once

#include <cstdint>

#include "video/surface.hpp"

namespace torvex {

constexpr int BITMAP_PITCH = 256;
constexpr int WORK_WIDTH = 256, WORK_HEIGHT = 296;
constexpr int LAYER_SIDE = 256;
constexpr int PANEL_WIDTH = 256, PANEL_HEIGHT = 40;
constexpr int SCREEN_WIDTH = 320, SCREEN_HEIGHT = 240;
// The screen bitmap goes on below the shown rows; the screenshot takes some of them.
constexpr int SCREEN_BITMAP_HEIGHT = 560;

extern Surface* work_bitmap;        // rows 0-39 the panel, rows 40-295 the playfield
// The bitmaps the playfield's composition reads and writes (the work bitmap
// and the two layers) have a row below their last, never drawn, that its
// loads of a narrow piece may reach.
constexpr int SLACK_ROWS = 1;
extern Surface* background_bitmap;  // 256 x 256
extern Surface* foreground_bitmap;  // 256 x 256
extern Surface* panel_bitmap;       // 256 x 40

// Where draw_frame puts the picture and the readout is written: a
// 320 x 560 bitmap that the window shows, or that stands in for it.
extern Surface* video_screen;

// Creates a memory bitmap of one byte per pixel, its rows WIDTH bytes apart
// (the first pixel aligned to a cache line), every pixel 0; null when
// memory is short.
Surface* create_memory_bitmap(int width, int height);

void destroy_memory_bitmap(Surface* bitmap);

// Every pixel of the bitmap in COLOUR.
void clear_bitmap(Surface* bitmap, uint8_t colour = 0);

// The first pixel of a memory bitmap: pixel (x, y) is at + pitch * y + x.
inline uint8_t* bitmap_pixels(Surface* bitmap) { return bitmap->pixels; }

// Bytes from a row to the next.
inline int bitmap_pitch(Surface* bitmap) { return bitmap->pitch; }

}  // namespace torvex
