// The video without a display: a memory bitmap standing in for the screen,
// of the program's screen bitmap's size (320 x 560: the 240 rows shown,
// then rows below them).
#pragma once

namespace torvex {

enum class VideoStart { Started, NoMemory };

// Creates the stand-in screen (cleared to colour 0) and runs video_init.
VideoStart offscreen_video_init();

// Ends the video (video_end) and destroys the stand-in screen.
void offscreen_video_end();

}  // namespace torvex
