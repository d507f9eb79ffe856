// Pictures of the screen bitmap with the current palette (display_palette):
// 8-bit PCX for a name ending in .pcx, PNG for .png (either case).
#pragma once

namespace torvex {

// True when the name ends in .pcx or .png, in either case.
bool names_picture_format(const char* path);

// Writes the top-left WIDTH x HEIGHT of the screen bitmap, as many of those
// rows as it has; false when the picture cannot be written.
bool save_screen_rectangle(const char* path, int width, int height);

// The shown 320 x 240.
bool save_screen_picture(const char* path);

}  // namespace torvex
