// The program's display: the library, its timer with the tick, the
// keyboard, the joystick and an 8-bit 320 x 240 window whose screen bitmap
// has rows below the display for the screenshot.
#pragma once

// Starts the library and its devices and opens the window titled "Torvex".
// On failure prints why, leaves the console as it was and returns false.
bool open_display();

// Removes the timer and the keyboard and closes the window.
void close_display();
