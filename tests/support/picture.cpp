/*
 * Reads a picture file through Allegro without a display and copies size, depth, pixels and
 * palette out before the bitmap is freed.
 */
#include "support/picture.hpp"

#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdlib>

namespace test_support {

Picture load_picture(const std::string& path) {
    Picture picture;
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return picture;
    register_png_file_type();
    // Keeps the file's own depth, so the depth test below sees what the file holds, not a
    // converted copy.
    set_color_conversion(COLORCONV_NONE);
    PALETTE palette;
    BITMAP* bitmap = load_bitmap(path.c_str(), palette);
    if (bitmap == nullptr) return picture;
    picture.loaded = true;
    picture.width = bitmap->w;
    picture.height = bitmap->h;
    picture.depth = bitmap_color_depth(bitmap);
    // Other depths leave pixels empty.
    if (picture.depth == 8) {
        for (int y = 0; y < bitmap->h; ++y) picture.pixels.insert(picture.pixels.end(), bitmap->line[y], bitmap->line[y] + bitmap->w);
    }
    for (int i = 0; i < 256; ++i) picture.palette[i] = {palette[i].r, palette[i].g, palette[i].b};
    destroy_bitmap(bitmap);
    return picture;
}

}  // namespace test_support
