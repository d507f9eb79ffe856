/*
 * Decodes a PNG with libpng's simplified API into packed pixels, and words the difference between
 * two such pictures so that a test can expect an empty string.
 */
#include "frontends/libretro/rgb_png.hpp"

#include <png.h>

#include <cstdio>

namespace libretro_test {

RgbPicture read_rgb_png(const std::string& path) {
    RgbPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    // Blue, green, red and alpha bytes; the alpha is dropped below.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A stride of 0 means rows packed without padding, which the flat indexing below relies on.
    // Either early return leaves the picture 0 x 0 with loaded false.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* p = &bytes[4 * i];
        // Bytes 04 82 FF and any alpha become 0xFF8204.
        picture.pixels[i] = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    picture.loaded = true;
    return picture;
}

std::string picture_difference(const RgbPicture& got, const RgbPicture& wanted) {
    char line[96];
    // Equal sizes must be settled first, since the loop indexes both pictures by the wanted one's
    // pixel count.
    if (got.width != wanted.width || got.height != wanted.height) {
        std::snprintf(line, sizeof line, "%d x %d, wanted %d x %d", got.width, got.height, wanted.width,
                      wanted.height);
        return line;
    }
    std::string difference;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < wanted.pixels.size(); ++i) {
        // The count rises only at a differing pixel and goes on past the fifth: seven differences
        // give five lines, then "7 pixels differ".
        if (got.pixels[i] == wanted.pixels[i] || ++differing > 5) continue;
        std::snprintf(line, sizeof line, "(%zu, %zu): got %06X, wanted %06X\n", i % wanted.width, i / wanted.width,
                      static_cast<unsigned>(got.pixels[i]), static_cast<unsigned>(wanted.pixels[i]));
        difference += line;
    }
    if (differing > 0) difference += std::to_string(differing) + " pixels differ";
    return difference;
}

}  // namespace libretro_test
