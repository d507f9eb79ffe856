#include "video/offscreen.hpp"

#include <allegro.h>
#include <loadpng.h>

#include <cerrno>

#include "video/bitmaps.hpp"
#include "video/frame.hpp"

namespace {

ExitRegistration registration = std::atexit;

}  // namespace

VideoStart offscreen_video_init(ExitRegistration register_exit) {
    registration = register_exit;
    if (install_allegro(SYSTEM_NONE, &errno, register_exit) != 0) return VideoStart::NoLibrary;
    register_png_file_type();
    video_screen = create_memory_bitmap(SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
    if (video_screen == nullptr) return VideoStart::NoMemory;
    clear_bitmap(video_screen);
    return video_init() ? VideoStart::Started : VideoStart::NoMemory;
}

void offscreen_video_end() {
    // The bitmaps go through the library's system driver. Another user of
    // the library in the process (a second copy of a libretro core, which a
    // host loads beside the first to run ahead) may have shut it down
    // already: it is started again for them.
    if (system_driver == nullptr && install_allegro(SYSTEM_NONE, &errno, registration) != 0) return;
    video_end();
    if (video_screen != nullptr) destroy_bitmap(video_screen);
    video_screen = nullptr;
    allegro_exit();
}
