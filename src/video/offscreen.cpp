/*
 * Creates the memory screen before video_init and destroys it after video_end; a failure of either
 * start-up step is reported as NoMemory.
 */
#include "video/offscreen.hpp"

#include "video/bitmaps.hpp"
#include "video/frame.hpp"

namespace torvex {

VideoStart offscreen_video_init() {
    video_screen = create_memory_bitmap(SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
    if (video_screen == nullptr) return VideoStart::NoMemory;
    return video_init() ? VideoStart::Started : VideoStart::NoMemory;
}

void offscreen_video_end() {
    video_end();
    destroy_memory_bitmap(video_screen);
    video_screen = nullptr;
}

}  // namespace torvex
