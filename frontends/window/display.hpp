// The program's display: the library, its timer with the tick, the
// keyboard, the joystick and an 8-bit window of 320 x 240 times the scale,
// or the whole display. The video draws onto a memory bitmap of the
// library's that the window lends it, of the lent screen's size (rows below
// the shown ones for the screenshot); its shown 320 x 240 is copied to the
// window, and the window's palette is the picture's. In full screen the
// display keeps its own depth, so that the picture's edges are black
// whatever its palette: the picture is copied through its palette, then
// scaled.
#pragma once

#include "core/torvex.hpp"

namespace window {

// Whether showing a frame waits for the display's refresh: the pacing of
// the refresh's speed. True at start.
extern bool palette_waits_for_refresh;

// Starts the library and its devices and opens the window titled "Torvex",
// each screen pixel scale x scale window pixels (scale 1-4, or the largest
// whose window the display holds for AUTO_WINDOW_SCALE), in full screen
// when asked, and makes the bitmap the window shows. On failure prints why,
// leaves the console as it was and returns false.
bool open_display(int scale, bool full_screen);

// How many window pixels wide and high each screen pixel is in the window.
int shown_scale();

// From the window to full screen, or back; the picture shown again at
// once. A mode the display refuses leaves the one there was.
void toggle_full_screen();

// The bitmap the window shows, for the video to draw onto; null when memory
// was short for it.
torvex::Surface* window_screen();

// Loads the readout's white into the window's palette, once the video has
// started.
void show_readout_colour();

// Copies the screen bitmap's shown 320 x 240 to the window, scaled every
// pixel a square block of its colour (in full screen, in the middle).
void copy_screen_to_window();

// Loads the drawn frame's palette into the window (waiting for the
// refresh, unless told not to), then copies the frame there.
void show_frame();

// Removes the timer and the keyboard, ends the video and closes the window.
void close_display();

}  // namespace window
