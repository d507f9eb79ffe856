// The window's video: started from power-on with -video FILE, and ended or
// started again with the video key, into FILE or, without -video, into
// torvex.mkv in the working folder. Each start replaces the file; each end
// names it, and the strip tells what the key did.
#pragma once

namespace window {

constexpr char VIDEO_FILE[] = "torvex.mkv";

// With -video, the video from the first pass, each pixel a square of the
// window's scale. False, told on standard output, when it cannot be written.
bool start_video_of_the_command_line();

// The video key: ends the video being written, or starts one.
void toggle_video();

// Ends the video being written at the end of the run. False, told on
// standard output, when it could not be written.
bool finish_video();

}  // namespace window
