// The window's messages in the strip below the readout: what a hot key did
// (the save-state slots, the quick snapshot, the screenshot, the reset),
// each shown about two seconds, a new one taking the place of the old at
// once; between them, the pause or the rewind for as long as it lasts.
#pragma once

#include <cstdint>

namespace window {

// Installs the hot keys' message routine. now_ns is a steady clock.
void install_message_display(int64_t (*now_ns)());

// Clears a message whose time is over, and shows or clears the text of a
// lasting state; called on every pass, once the routine is installed.
void update_message_strip();

}  // namespace window
