#include "services/pictures/screenshot.hpp"

#include "services/pictures/picture.hpp"

namespace torvex {

namespace {

constexpr int SHOT_WIDTH = 240, SHOT_HEIGHT = 280;

}  // namespace

// Rows 240-279 lie in the screen bitmap's part below the display; a screen
// bitmap without them gives as many rows as it has.
bool take_screenshot() { return save_screen_rectangle(SCREENSHOT_FILE, SHOT_WIDTH, SHOT_HEIGHT); }

}  // namespace torvex
