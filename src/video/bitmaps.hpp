// The video's memory bitmaps: one byte per pixel, palette indices, rows 256
// bytes apart in one block; and the bitmap that stands for the screen.
#pragma once

#include <cstdint>

struct BITMAP;

constexpr int BITMAP_PITCH = 256;
constexpr int WORK_WIDTH = 256, WORK_HEIGHT = 296;
constexpr int LAYER_SIDE = 256;
constexpr int PANEL_WIDTH = 256, PANEL_HEIGHT = 40;
constexpr int SCREEN_WIDTH = 320, SCREEN_HEIGHT = 240;
// The screen bitmap goes on below the shown rows; the screenshot takes some of them.
constexpr int SCREEN_BITMAP_HEIGHT = 560;

extern BITMAP* work_bitmap;        // rows 0-39 the panel, rows 40-295 the playfield
// The bitmaps the playfield's composition reads and writes (the work bitmap
// and the two layers) have a row below their last, never drawn, that its
// loads of a narrow piece may reach.
constexpr int SLACK_ROWS = 1;
extern BITMAP* background_bitmap;  // 256 x 256
extern BITMAP* foreground_bitmap;  // 256 x 256
extern BITMAP* panel_bitmap;       // 256 x 40

// Where draw_frame puts the picture and the readout is written: the
// program's window, or a 320 x 240 memory bitmap standing in for it.
extern BITMAP* video_screen;

// Creates a memory bitmap of one byte per pixel; null when memory is short.
BITMAP* create_memory_bitmap(int width, int height);

// The first pixel of a memory bitmap: pixel (x, y) is at + 256 * y + x.
uint8_t* bitmap_pixels(BITMAP* bitmap);

// Bytes from a row to the next; the rows of a memory bitmap are evenly apart.
int bitmap_pitch(BITMAP* bitmap);

// False for the window's screen, whose pixels only the library may write.
bool bitmap_in_memory(BITMAP* bitmap);
