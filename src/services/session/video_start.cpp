/*
 * Starts the video in two steps, the vector path first and then the screen; said prints the
 * message of a failed start and hands the result on.
 */
#include "services/session/video_start.hpp"

#include <cstdlib>

#include "common/console_texts.hpp"
#include "services/session/vector_choice.hpp"

namespace torvex {

namespace {

bool said(bool started, std::FILE* messages) {
    if (!started) {
        std::fprintf(messages, "%s\n", static_cast<const char*>(TEXT_NO_GRAPHICS_MEMORY));
        std::fflush(messages);
    }
    return started;
}

}  // namespace

bool start_own_video(std::FILE* messages) {
    choose_vector_path(std::getenv("TORVEX_VECTORS"), messages);
    return said(torvex::start_video(), messages);
}

bool start_lent_video(std::FILE* messages, Surface* screen) {
    choose_vector_path(std::getenv("TORVEX_VECTORS"), messages);
    // A null screen ends the test before start_video is called, and gets the same message.
    return said(screen != nullptr && torvex::start_video(screen), messages);
}

}  // namespace torvex
