#include "video/offscreen.hpp"

#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdlib>

#include "video/bitmaps.hpp"
#include "video/frame.hpp"

VideoStart offscreen_video_init() {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return VideoStart::NoLibrary;
    register_png_file_type();
    video_screen = create_memory_bitmap(SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
    if (video_screen == nullptr) return VideoStart::NoMemory;
    clear_bitmap(video_screen);
    return video_init() ? VideoStart::Started : VideoStart::NoMemory;
}
