// An 8-bit picture file (PCX or PNG) read back as its pixels and palette,
// with the library started without a display.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct Picture {
    bool loaded = false;
    int width = 0, height = 0, depth = 0;
    std::vector<uint8_t> pixels;                  // row-major
    std::array<std::array<uint8_t, 3>, 256> palette{};  // 6-bit guns

    uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

Picture load_picture(const std::string& path);

}  // namespace test_support
