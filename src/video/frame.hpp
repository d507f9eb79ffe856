// The video's two entry points: start-up, and the composition of a drawn
// frame onto the screen (the playfield on the left, the panel folded into
// three pieces on the right).
#pragma once

#include <cstdint>

namespace torvex {

constexpr uint32_t BG_SCROLL_X = 0x3B31;
constexpr uint32_t FG_SCROLL_X = 0x0002;  // holds the complement of the scroll
constexpr uint32_t FG_SCROLL_Y = 0x0000;

// Decodes the graphics, creates the bitmaps and sets display_palette's
// entry 255 white.
// video_screen must be set first. False when memory is short for the
// graphics or a bitmap.
bool video_init();

// Destroys the bitmaps video_init created and frees the graphics, so that a
// front end that starts the video again (a library loaded into a host) keeps
// nothing between two starts. video_screen stays the caller's.
void video_end();

// Composes the frame from mem (and the background switch, layer_enabled)
// into work_bitmap, converts the palette into display_palette and copies
// the shown areas to video_screen; the front end shows them with it.
void draw_frame();

}  // namespace torvex
