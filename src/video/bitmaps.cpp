/*
 * Creates 8-bit Allegro bitmaps and reads their layout from the library's row pointers.
 */
#include "video/bitmaps.hpp"

#include <allegro.h>

BITMAP* work_bitmap = nullptr;
BITMAP* background_bitmap = nullptr;
BITMAP* foreground_bitmap = nullptr;
BITMAP* panel_bitmap = nullptr;
BITMAP* video_screen = nullptr;

BITMAP* create_memory_bitmap(int width, int height) { return create_bitmap_ex(8, width, height); }

uint8_t* bitmap_pixels(BITMAP* bitmap) { return bitmap->line[0]; }

// Subtracts neighbouring row pointers, so the bitmap needs at least two rows.
int bitmap_pitch(BITMAP* bitmap) { return static_cast<int>(bitmap->line[1] - bitmap->line[0]); }

bool bitmap_in_memory(BITMAP* bitmap) { return is_memory_bitmap(bitmap) != 0; }
