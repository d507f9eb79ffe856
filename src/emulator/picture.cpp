#include "emulator/picture.hpp"

#include <allegro.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "video/bitmaps.hpp"

bool names_picture_format(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length < 4) return false;
    const char* extension = path + length - 4;
    return strcasecmp(extension, ".pcx") == 0 || strcasecmp(extension, ".png") == 0;
}

bool save_screen_rectangle(const char* path, int width, int height) {
    if (!names_picture_format(path)) return false;
    PALETTE palette;
    get_palette(palette);
    BITMAP* part = create_sub_bitmap(video_screen, 0, 0, width, std::min(height, video_screen->h));
    if (part == nullptr) return false;
    const bool saved = save_bitmap(path, part, palette) == 0;
    destroy_bitmap(part);
    return saved;
}

bool save_screen_picture(const char* path) { return save_screen_rectangle(path, SCREEN_WIDTH, SCREEN_HEIGHT); }
