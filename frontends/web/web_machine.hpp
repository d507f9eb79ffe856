// The page's machine: the set loaded and started, and its passes.
#pragma once

#include "services/session/rom_given.hpp"

namespace web {

// Loads the set (the progress line and any failure on the console, the
// failure kept as messages.hpp keeps it), starts the video the first time,
// and starts the machine with the page's keys and the rewind; false when
// the set or the video failed.
bool start_machine_of(const torvex::GivenRomSet& set);

}  // namespace web
