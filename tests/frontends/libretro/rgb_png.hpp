// A PNG file of any kind (the headless runner's, with a palette; a
// frontend's, in RGB) read back as 0x00RRGGBB pixels, without the graphics
// library: the process that reads it may hold a core that uses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace libretro_test {

struct RgbPicture {
    bool loaded = false;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // row after row
};

RgbPicture read_rgb_png(const std::string& path);

// The pixels that differ, as "(x, y): got G, wanted W" for the first few,
// and their count; empty when the pictures are equal.
std::string picture_difference(const RgbPicture& got, const RgbPicture& wanted);

}  // namespace libretro_test
