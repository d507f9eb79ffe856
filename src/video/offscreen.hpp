// The video without a display: the library started with no system driver,
// and a memory bitmap standing in for the screen, of the program's screen
// bitmap's size (320 x 560: the 240 rows shown, then rows below them).
// Palette loads then only record the palette; they never wait.
#pragma once

enum class VideoStart { Started, NoLibrary, NoMemory };

// Starts the library, creates the stand-in screen (cleared to colour 0) and
// runs video_init.
VideoStart offscreen_video_init();
