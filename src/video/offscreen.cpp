#include "video/offscreen.hpp"

#include <allegro.h>
#include <loadpng.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "video/bitmaps.hpp"
#include "video/frame.hpp"

bool offscreen_video_init() {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return false;
    register_png_file_type();
    video_screen = create_memory_bitmap(SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
    clear_bitmap(video_screen);
    video_init();
    return true;
}

bool names_picture_format(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length < 4) return false;
    const char* extension = path + length - 4;
    return strcasecmp(extension, ".pcx") == 0 || strcasecmp(extension, ".png") == 0;
}

bool save_screen_picture(const char* path) {
    if (!names_picture_format(path)) return false;
    PALETTE palette;
    get_palette(palette);
    BITMAP* shown = create_sub_bitmap(video_screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (shown == nullptr) return false;
    const bool saved = save_bitmap(path, shown, palette) == 0;
    destroy_bitmap(shown);
    return saved;
}
