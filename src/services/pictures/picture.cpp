/*
 * Saves the top-left part of the screen bitmap as a picture file, in the encoding its name asks
 * for. The encoders read the bitmap in place through a table of row pointers, with the palette
 * copied beside it. The whole file is built in memory before replace_file is given it.
 */
#include "services/pictures/picture.hpp"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "common/replace_file.hpp"
#include "services/pictures/picture_encoding.hpp"
#include "video/bitmaps.hpp"
#include "video/palette.hpp"

namespace torvex {

namespace {

// The length test keeps the comparison from starting before the name; EXTENSION must have four
// characters.
bool has_extension(const char* path, const char* extension) {
    const std::size_t length = std::strlen(path);
    return length >= 4 && strcasecmp(path + length - 4, extension) == 0;
}

}  // namespace

bool names_picture_format(const char* path) { return has_extension(path, ".pcx") || has_extension(path, ".png"); }

// The palette is the one the screen is shown with.
bool save_screen_rectangle(const char* path, int width, int height) {
    // With other names refused here, a name that is not .pcx below must be .png.
    if (!names_picture_format(path)) return false;
    width = std::min(width, video_screen->width);
    height = std::min(height, video_screen->height);
    std::vector<const uint8_t*> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = video_screen->pixels + video_screen->pitch * y;
    std::array<std::array<uint8_t, 3>, PALETTE_ENTRIES> guns;
    for (int i = 0; i < PALETTE_ENTRIES; ++i) guns[i] = {display_palette[i].r, display_palette[i].g, display_palette[i].b};
    const PictureSource source{rows.data(), width, height, &guns};
    const std::vector<uint8_t> bytes = has_extension(path, ".pcx") ? encode_pcx(source) : encode_png(source);
    // Empty bytes mean the encoding failed, so the file is not touched.
    return !bytes.empty() && replace_file(path, bytes.data(), bytes.size());
}

bool save_screen_picture(const char* path) { return save_screen_rectangle(path, SCREEN_WIDTH, SCREEN_HEIGHT); }

}  // namespace torvex
