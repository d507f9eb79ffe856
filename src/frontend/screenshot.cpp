#include "frontend/screenshot.hpp"

#include <allegro.h>

#include <algorithm>

#include "video/bitmaps.hpp"

namespace {

constexpr int SHOT_WIDTH = 240, SHOT_HEIGHT = 280;

}  // namespace

// Rows 240-279 lie in the screen bitmap's part below the display; a screen
// bitmap without them gives as many rows as it has.
void take_screenshot() {
    PALETTE palette;
    get_palette(palette);
    BITMAP* shot = create_sub_bitmap(video_screen, 0, 0, SHOT_WIDTH, std::min(SHOT_HEIGHT, video_screen->h));
    if (shot == nullptr) return;
    save_bitmap(SCREENSHOT_FILE, shot, palette);
    destroy_bitmap(shot);
}
