// The video's start for every front end, on the display's screen or on a
// stand-in without a display.
#pragma once

#include <cstdio>

#include "video/offscreen.hpp"

namespace torvex {

// What a front end ends with when memory is short for the video.
constexpr int VIDEO_OUT_OF_MEMORY_STATUS = 1;

// Both start the video with the vector path TORVEX_VECTORS names (see
// services/session/vector_choice.hpp).

// The video on the screen the display set up (video_screen, null when the
// display had no memory for it). Short of memory, the message goes to
// `messages` and the result is NoMemory.
VideoStart start_video(std::FILE* messages);

// The video on a stand-in screen, without a display; the message as above
// when memory is short.
VideoStart start_offscreen_video(std::FILE* messages);

}  // namespace torvex
