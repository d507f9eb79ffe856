// The icon at the sizes a desktop asks for, drawn from the arts of its
// source without smoothing.
#pragma once

#include <optional>
#include <vector>

#include "tools/icon/icon_art.hpp"

namespace icon_tool {

// The largest art whose side divides SIZE, every pixel of it a square of
// SIZE / side pixels; nothing when no art's side divides it.
std::optional<SquarePicture> icon_of_size(const std::vector<SquarePicture>& arts, int size);

}  // namespace icon_tool
