// A display that goes away under the program: its window destroyed from
// outside, or its X server gone. The X library would report either and end
// the program through the C library's exit, whose exit routines wait for the
// graphics library's lock, held by the thread that met the error: the
// program would hang. Instead it says so and ends at once.
#pragma once

namespace window {

// Installs the X library's error routines; before the display is opened.
void watch_for_a_lost_display();

// Says that the display is lost and ends the program at once, from any
// thread: as the X library's errors do, and as a display that gives the
// program no mode any more.
[[noreturn]] void end_with_the_display_lost();

}  // namespace window
