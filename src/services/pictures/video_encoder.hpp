// A video file through FFmpeg's libraries, one at a time, each frame at its
// time on a clock of 60 a second: lossless FFV1 in Matroska (.mkv), whose decoded
// frames are the given pixels exactly, or VP9 in WebM (.webm), small enough
// to share. The file is written under a temporary name and gets its own only
// once it is complete.
#pragma once

#include <cstdint>

namespace torvex {

enum class VideoForm { Lossless, Shareable };

// True when the name ends in .mkv or .webm, in either case.
bool names_video_format(const char* path);

// Opens PATH's new file for frames of WIDTH x HEIGHT, in the form its name
// ends in; false, nothing left behind, when it cannot be written or encoded.
bool open_video(const char* path, int width, int height);

// Adds the next frame, shown from TIME (in 60ths of a second, later than the
// last frame's): rows of blue, green, red and an unused byte per pixel,
// STRIDE bytes apart. False once a frame could not be encoded or written;
// the frames after it are not added.
bool add_video_frame(const uint8_t* pixels, int stride, int64_t time);

// Ends the file and gives it its name; false, nothing left behind, when any
// frame or the end could not be written.
bool close_video();

// Drops the file being written, if any.
void discard_video();

}  // namespace torvex
