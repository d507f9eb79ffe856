#include "services/session/video_start.hpp"

#include <cstdlib>

#include "common/console_texts.hpp"
#include "services/session/vector_choice.hpp"
#include "video/bitmaps.hpp"
#include "video/frame.hpp"

namespace torvex {

namespace {

VideoStart said(VideoStart start, std::FILE* messages) {
    if (start == VideoStart::NoMemory) {
        std::fprintf(messages, "%s\n", TEXT_NO_GRAPHICS_MEMORY);
        std::fflush(messages);
    }
    return start;
}

}  // namespace

VideoStart start_video(std::FILE* messages) {
    choose_vector_path(std::getenv("TORVEX_VECTORS"), messages);
    const bool started = video_screen != nullptr && video_init();
    return said(started ? VideoStart::Started : VideoStart::NoMemory, messages);
}

VideoStart start_offscreen_video(std::FILE* messages) {
    choose_vector_path(std::getenv("TORVEX_VECTORS"), messages);
    return said(offscreen_video_init(), messages);
}

}  // namespace torvex
