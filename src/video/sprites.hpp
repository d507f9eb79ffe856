// The two sprite lists of mem, drawn straight into work_bitmap over every
// tile layer: list 1 first, then list 2 over it.
#pragma once

#include <cstdint>

namespace torvex {

constexpr uint32_t SPRITE_LIST_1 = 0x3800;
constexpr uint32_t SPRITE_LIST_2 = 0x5000;
constexpr int SPRITE_LIST_MAX = 100;
constexpr int SPRITE_ENTRY_BYTES = 5;

void draw_sprites();

}  // namespace torvex
