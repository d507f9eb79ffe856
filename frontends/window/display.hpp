// The program's display: the library, its timer with the tick, the
// keyboard, the joystick and an 8-bit window of 320 x 240 times the scale.
// The video draws onto a memory bitmap of the library's that the window
// lends it, of the lent screen's size (rows below the shown ones for the
// screenshot); its shown 320 x 240 is copied to the window, and the
// window's palette is the picture's.
#pragma once

#include "core/torvex.hpp"

namespace window {

// Whether loading a frame's palette waits for the display's refresh: the
// program's only pacing at its own speed. True at start.
extern bool palette_waits_for_refresh;

// Starts the library and its devices and opens the window titled "Torvex",
// each screen pixel scale x scale window pixels (scale 1-4), and makes
// the bitmap the window shows. On failure prints why, leaves the console as
// it was and returns false.
bool open_display(int scale);

// The bitmap the window shows, for the video to draw onto; null when memory
// was short for it.
torvex::Surface* window_screen();

// Loads the readout's white into the window's palette, once the video has
// started.
void show_readout_colour();

// Copies the screen bitmap's shown 320 x 240 to the window, scaled every
// pixel a square block of its colour.
void copy_screen_to_window();

// Loads the drawn frame's palette into the window (waiting for the
// refresh, unless told not to), then copies the frame there.
void show_frame();

// Removes the timer and the keyboard, ends the video and closes the window.
void close_display();

}  // namespace window
