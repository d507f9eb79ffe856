// The three tile layers, drawn from their tilemaps in mem on every drawn
// frame, unscrolled and opaque, each into its own bitmap. A bitmap keeps what
// it was drawn from: cells whose code and attribute bytes are as they were
// when last drawn are not drawn again.
#pragma once

#include <cstdint>

namespace torvex {

constexpr uint32_t BG_CODES = 0x4400, BG_ATTRIBUTES = 0x4000;
constexpr uint32_t FG_CODES = 0x2400, FG_ATTRIBUTES = 0x2000;
constexpr uint32_t PANEL_CODES = 0x2C00, PANEL_ATTRIBUTES = 0x2800;

// All 1,024 background entries into background_bitmap.
void draw_background();

// The 160 panel entries into panel_bitmap, then all 1,024 foreground
// entries into foreground_bitmap.
void draw_panel_and_foreground();

// The next draws draw every cell: the bitmaps are new, or the graphics or
// the routines that draw them changed.
void forget_drawn_layers();

}  // namespace torvex
