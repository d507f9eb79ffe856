/*
 * Enlarges one art by a whole factor, repeating its pixels.
 */
#include "tools/icon/icon_sizes.hpp"

namespace icon_tool {

std::optional<SquarePicture> icon_of_size(const std::vector<SquarePicture>& arts, int size) {
    const SquarePicture* best = nullptr;
    for (const SquarePicture& art : arts) {
        // With sides 16 and 32, size 64 takes 32 (factor 2) and 48 takes 16 (factor 3). Zero,
        // which any side divides, is refused first.
        if (size > 0 && size % art.side == 0 && (best == nullptr || art.side > best->side)) best = &art;
    }
    if (best == nullptr) return std::nullopt;
    const int factor = size / best->side;
    SquarePicture icon{size, {}};
    icon.pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        // At factor 3, x of 0, 1 and 2 all read column 0.
        for (int x = 0; x < size; ++x) icon.pixels.push_back(best->at(x / factor, y / factor));
    }
    return icon;
}

}  // namespace icon_tool
