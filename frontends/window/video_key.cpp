/*
 * Drives the video capture from the command line, the key and the end of the run, printing
 * failures of the first and last on standard output and passing the key's outcome to
 * state_message_routine.
 */
#include "frontends/window/video_key.hpp"

#include <cstdio>
#include <string>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "frontends/window/display.hpp"
#include "services/pictures/video_capture.hpp"
#include "services/session/command_line.hpp"
#include "services/state/state_slots.hpp"

namespace window {
namespace {

using namespace torvex;

std::string video_file() { return video_path.empty() ? VIDEO_FILE : video_path; }

void tell(const char* text) {
    // Until a message routine is installed, the text is dropped.
    if (state_message_routine != nullptr) state_message_routine(text);
}

}  // namespace

bool start_video_of_the_command_line() {
    // Without -video the path is empty and nothing starts, which counts as success.
    if (video_path.empty() || start_video_capture(video_path.c_str(), shown_scale())) return true;
    std::printf(TEXT_VIDEO_NOT_WRITTEN, escaped(video_path).c_str());
    return false;
}

void toggle_video() {
    if (video_capture_running()) tell(finish_video_capture() ? TEXT_VIDEO_SAVED : TEXT_VIDEO_NOT_SAVED);
    else tell(start_video_capture(video_file().c_str(), shown_scale()) ? TEXT_VIDEO_STARTED : TEXT_VIDEO_NOT_SAVED);
}

bool finish_video() {
    if (finish_video_capture()) return true;
    std::printf(TEXT_VIDEO_NOT_WRITTEN, escaped(video_file()).c_str());
    return false;
}

}  // namespace window
