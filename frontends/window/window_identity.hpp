// Who the program's window is to the desktop: its class, "torvex" and
// "Torvex", by which the desktop entry knows it; the process and the machine
// it belongs to; and the project's icon, in the window's hints and in the
// sizes a task bar picks from. The title stays the library's to set.
#pragma once

namespace window {

// Before the library starts: the class and the icon of the hints, which
// it gives the window it makes as it starts.
void name_the_window();

// Once the window is made: its process and machine, and the icon's sizes.
void mark_the_window();

}  // namespace window
