#include "video/bitmaps.hpp"

#include <allegro.h>

#include "video/graphics.hpp"

BITMAP* work_bitmap = nullptr;
BITMAP* background_bitmap = nullptr;
BITMAP* foreground_bitmap = nullptr;
BITMAP* panel_bitmap = nullptr;
BITMAP* video_screen = nullptr;

BITMAP* create_memory_bitmap(int width, int height) {
    BITMAP* bitmap = create_bitmap_ex(8, width, height);
    if (bitmap == nullptr) exit_short_of_video_memory();
    return bitmap;
}

uint8_t* bitmap_pixels(BITMAP* bitmap) { return bitmap->line[0]; }
