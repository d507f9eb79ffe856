// The screenshot hot key: the playfield and the rows below it, 240 x 280,
// with the current palette, as an 8-bit PCX image in the working folder.
#pragma once

namespace torvex {

constexpr char SCREENSHOT_FILE[] = "torvex.pcx";

// Replaces the previous file; false when the screenshot cannot be written,
// which leaves the previous one whole.
bool take_screenshot();

}  // namespace torvex
