// The input poll of a headless run driven by a key script: the same
// decisions as the keyboard's. A wait for a key's release goes on to the
// next poll numbers of the script, as time passes in the program while a
// key is held.
#pragma once

#include "tools/headless/key_script.hpp"

namespace headless {

// Takes the script the polls follow; the first poll after this is poll 1.
void start_scripted_input(KeyScript script);

// The frame loop's poll: false once the script holds ESC.
bool poll_scripted_input();

}  // namespace headless
