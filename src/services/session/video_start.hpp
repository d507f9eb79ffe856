// The video's start for every front end: onto the screen the window lends
// it, or onto one of its own without a display.
#pragma once

#include <cstdio>

#include "core/torvex.hpp"

namespace torvex {

// What a front end ends with when memory is short for the video.
constexpr int VIDEO_OUT_OF_MEMORY_STATUS = 1;

// Both start the video (torvex::start_video) with the vector path
// TORVEX_VECTORS names (see services/session/vector_choice.hpp). Short of
// memory, the message goes to `messages` and the result is false.

// Onto a screen of the video's own.
bool start_own_video(std::FILE* messages);

// Onto the screen the window lends it: null when the display had no memory
// for one, which is memory short as well.
bool start_lent_video(std::FILE* messages, Surface* screen);
}  // namespace torvex
