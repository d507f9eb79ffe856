// The input poll of a headless run driven by a key script: the same
// decisions as the keyboard's. A wait for a key's release goes on to the
// next poll numbers of the script, as time passes in the program while a
// key is held; those polls count toward the run's last poll, and a poll of
// the wait that holds ESC ends the run there, as ESC does.
#pragma once

#include "services/input/hot_keys.hpp"
#include "services/input/key_script.hpp"

namespace headless {

// Takes the script the polls follow; the first poll after this is poll 1.
// With LAST_POLL given (not negative), the run goes no further than that
// poll of the script, the polls of a wait for a release included.
void start_scripted_input(torvex::KeyScript script, long last_poll = -1);

// A look of the poll between two passes: Quit once the script holds ESC, or
// once the last poll is done. A wait that ends the run (at the last poll, or
// at ESC) leaves the rest of its poll seeing no key held.
torvex::PollStep poll_scripted_input();

}  // namespace headless
