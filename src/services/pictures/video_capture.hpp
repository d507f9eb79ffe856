// A video of the shown 320 x 240, as drawn, each pixel a square of SCALE x
// SCALE, with the palette each frame was drawn with (video_encoder.hpp).
// A pass is a 60th of a second, and a drawn frame lasts as long as the
// window shows it: the frame skip's passes.
#pragma once

namespace torvex {

// Opens the video file; false, nothing left behind, when it cannot be written.
bool start_video_capture(const char* path, int scale);

// Whether a video is being written.
bool video_capture_running();

// Adds the frame just drawn; nothing when no video is being written. False
// once a frame could not be written.
bool capture_shown_frame();

// Ends the video and names it, with the frame shown now when no frame was
// added; false, nothing left behind, when it could not be written whole.
// True when none was being written.
bool finish_video_capture();

// Drops the video being written, if any.
void reset_video_capture();

}  // namespace torvex
