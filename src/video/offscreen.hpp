// The video without a display: the library started with no system driver,
// and a memory bitmap standing in for the screen, of the program's screen
// bitmap's size (320 x 560: the 240 rows shown, then rows below them).
// Palette loads then only record the palette; they never wait.
#pragma once

#include <cstdlib>

enum class VideoStart { Started, NoLibrary, NoMemory };

// How the library registers its own shutdown for the end of the process.
using ExitRegistration = int (*)(void (*routine)());

// Starts the library, creates the stand-in screen (cleared to colour 0) and
// runs video_init. A library loaded into a host and unloaded before the host
// ends passes a registration that registers nothing, and ends the video
// itself.
VideoStart offscreen_video_init(ExitRegistration register_exit = std::atexit);

// Ends the video (video_end), destroys the stand-in screen and shuts the
// library down, starting it again first (with the registration the start
// was given) when another user of it in the process shut it down before.
void offscreen_video_end();
