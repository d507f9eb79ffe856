// The input poll of a run answered from one sample of the keys a poll: the
// sample is taken at the start of the poll, and again at each look of a
// wait for a key's release, which counts as a poll of its own (time passes
// in the program while a key is held). The samples come from the front
// end's keyboard or from a key script, and a recording, when one is made,
// is written from them.
#pragma once

#include "services/input/hot_keys.hpp"
#include "services/input/key_script.hpp"

namespace torvex {

// Where the samples come from.
struct KeySource {
    // The keys held at poll POLL (the run's first poll is 1).
    HeldKeys (*keys_at)(long poll);
    // Between two looks of a wait: lets time pass (a script has no clock).
    void (*let_time_pass)() = [] {};
    // Whether the front end asks the run to end, as a signal does: the
    // window's close button, or its Esc during a playback.
    bool (*asked_to_end)() = [] { return false; };
    // What the debugger's key does: stops the machine when the debugger
    // runs, nothing otherwise.
    void (*debug_key)() = [] {};
    // What the full-screen key does: the window's toggle; nothing where
    // there is no window.
    void (*full_screen_key)() = [] {};
    // What the video key does: starts or ends the window's video; nothing
    // where there is no video capture.
    void (*video_key)() = [] {};
};

// The first poll after this is poll 1. With LAST_POLL given (not negative),
// the run goes no further than that poll, the polls of a wait included.
void start_sampled_input(const KeySource& source, long last_poll = -1);

// A look of the poll between two passes: Quit once the sample holds the
// quit key, once the last poll is done, or once a signal or the front end
// asks the run to end (that poll is then not read at all); AwaitingRelease
// while a hot key's release is awaited, the next look going on with the
// same poll. A wait that ends the run (the quit key held at one of its
// polls, the last poll, the asking) leaves the rest of its poll seeing no
// key held.
PollStep poll_sampled_input();

// Whether the next look goes on with a wait for a key's release.
bool sampled_input_awaits_release();
}  // namespace torvex
