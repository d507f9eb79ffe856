// The window's messages of the save-state slots, and of a quick snapshot or
// a screenshot that failed: each one shown in the strip below the readout
// and cleared about two seconds later; a new one takes the place of the old
// at once.
#pragma once

#include <cstdint>

namespace window {

// Installs the slots' message routine. now_ns is a steady clock.
void install_message_display(int64_t (*now_ns)());

// Clears the message whose time is over; called on every pass, once the
// routine is installed.
void clear_expired_message();

}  // namespace window
