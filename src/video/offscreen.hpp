// The video without a display: the library started with no system driver,
// and a memory bitmap standing in for the screen, of the program's screen
// bitmap's size (320 x 560: the 240 rows shown, then rows below them).
// Palette loads then only record the palette; they never wait.
#pragma once

// Starts the library, creates the stand-in screen (cleared to colour 0) and
// runs video_init. False when the library cannot start.
bool offscreen_video_init();

// Writes the stand-in screen's shown 320 x 240 with the current palette: 8-bit PCX for a name
// ending in .pcx, PNG for .png (either case). False when it cannot be written.
bool save_screen_picture(const char* path);

// True when the name ends in .pcx or .png, in either case.
bool names_picture_format(const char* path);
