#include "tools/icon/rgba_png.hpp"

#include <zlib.h>

#include "common/png_file.hpp"

namespace icon_tool {

using namespace torvex;

std::vector<uint8_t> encode_rgba_png(const SquarePicture& picture) {
    // Each row: its filter byte (0, none), then red, green, blue and alpha
    // of every pixel.
    std::vector<uint8_t> rows;
    for (int y = 0; y < picture.side; ++y) {
        rows.push_back(0);
        for (int x = 0; x < picture.side; ++x) {
            const uint32_t argb = picture.at(x, y);
            rows.insert(rows.end(), {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                     static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)});
        }
    }
    return png_file(picture.side, picture.side, PNG_RGBA, {}, rows, Z_BEST_COMPRESSION);
}

}  // namespace icon_tool
