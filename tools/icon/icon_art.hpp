// The text form of the icon (docs/icon/torvex-icon.txt). A source holds
// blocks separated by blank lines and '#' comment lines:
//
//   colour <letter> <RRGGBB>   an opaque colour, its letter A-Z or 0-9
//   art <side>                 followed directly by <side> rows of <side>
//                              letters, '.' for a transparent pixel
//
// A colour is named before the arts that use it; no two arts have one side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace icon_tool {

// A square picture, row by row, each pixel 0xAARRGGBB.
struct SquarePicture {
    int side = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * side + x]; }
};

constexpr uint32_t TRANSPARENT = 0x00000000;
constexpr int LARGEST_SIDE = 256;

// The arts of a source, in the order they come. Each mistake is appended to
// `errors` as "FILE:LINE: message"; an art with a mistake is left out.
std::vector<SquarePicture> read_icon_source(std::string_view text, const std::string& file_name,
                                            std::vector<std::string>& errors);

}  // namespace icon_tool
