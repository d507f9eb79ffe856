/*
 * Saves the top-left part of the screen bitmap as a picture. The name is checked before anything
 * is allocated, the pixels go to a memory bitmap, and that copy with the current palette goes to
 * the PCX or PNG encoder, whose bytes then replace the file.
 */
#include "emulator/picture.hpp"

#include <allegro.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "common/replace_file.hpp"
#include "emulator/picture_encoding.hpp"
#include "video/bitmaps.hpp"

namespace {

bool has_extension(const char* path, const char* extension) {
    const std::size_t length = std::strlen(path);
    // EXTENSION must be four characters, dot included; the length test keeps the pointer from
    // starting before a shorter path.
    return length >= 4 && strcasecmp(path + length - 4, extension) == 0;
}

}  // namespace

bool names_picture_format(const char* path) { return has_extension(path, ".pcx") || has_extension(path, ".png"); }

// The rectangle is copied out first: the screen bitmap may be the window's,
// whose rows are the library's to reach.
bool save_screen_rectangle(const char* path, int width, int height) {
    if (!names_picture_format(path)) return false;
    width = std::min(width, video_screen->w);
    height = std::min(height, video_screen->h);
    BITMAP* copy = create_memory_bitmap(width, height);
    if (copy == nullptr) return false;
    blit(video_screen, copy, 0, 0, 0, 0, width, height);
    PALETTE palette;
    get_palette(palette);
    std::array<std::array<uint8_t, 3>, 256> guns;
    for (int i = 0; i < 256; ++i) guns[i] = {palette[i].r, palette[i].g, palette[i].b};
    const PictureSource source{copy->line, width, height, &guns};
    const std::vector<uint8_t> bytes = has_extension(path, ".pcx") ? encode_pcx(source) : encode_png(source);
    destroy_bitmap(copy);
    // No bytes means the PNG encoder ran short of memory: the file is then not touched.
    return !bytes.empty() && replace_file(path, bytes.data(), bytes.size());
}

bool save_screen_picture(const char* path) { return save_screen_rectangle(path, SCREEN_WIDTH, SCREEN_HEIGHT); }
