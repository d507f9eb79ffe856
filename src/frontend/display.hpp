// The program's display: the library, its timer with the tick, the
// keyboard, the joystick and an 8-bit window of 320 x 240 times the scale.
// The game's screen bitmap has rows below the shown ones for the screenshot:
// unscaled it is the window's own, scaled a memory bitmap of that size whose
// shown 320 x 240 is copied to the window.
#pragma once

// Starts the library and its devices and opens the window titled "Torvex",
// each screen pixel scale x scale window pixels (scale 1-4). On failure
// prints why, leaves the console as it was and returns false.
bool open_display(int scale);

// Scaled, copies the screen bitmap's shown 320 x 240 to the window, every
// pixel a square block of its colour; unscaled the game draws in the window
// itself and this does nothing.
void copy_screen_to_window();

// Removes the timer and the keyboard and closes the window.
void close_display();
