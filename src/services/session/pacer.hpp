// How fast the passes run. By default, at the board's speed, the pacer
// holds the passes to 60 a second whatever the frame skip, which then only
// chooses the passes that are drawn. At the refresh's, nothing of ours
// paces them: each drawn frame's palette load waits for the display's
// refresh, which with frame skip 5 gives about five times the board's
// speed. At the most, nothing waits but what the library does; nor does it
// while the fast-forward is held. The clock and the sleep are handed in,
// so that tests drive the pacer with a clock of their own.
#pragma once

#include <cstdint>

namespace torvex {

enum class Speed { Refresh, Board, Max };

constexpr int64_t BOARD_PASSES_PER_SECOND = 60;
constexpr int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;
// A pass that ends later than this after its time (a key held for a wait,
// a host that stood still) starts the count again from there, rather than
// running the passes it missed in a burst.
constexpr int64_t LONGEST_CATCH_UP_NS = NANOSECONDS_PER_SECOND / 4;

struct PacerClock {
    int64_t (*now_ns)();           // a steady clock
    void (*sleep_ns)(int64_t ns);  // may sleep longer
};

struct Pacer {
    Speed speed = Speed::Board;
    bool started = false;
    int64_t start_ns = 0;
    int64_t passes = 0;  // since start_ns
};

// At the end of each pass. At the board's speed, sleeps until the pass's
// time: pass N since the start ends N/60 s after it, so that a pass that
// was late is made up by the next ones sleeping less, without drift. A pass
// of the fast-forward does not sleep, and the count starts again at the
// first pass after it.
void pace_pass(Pacer& pacer, const PacerClock& clock, bool fast_forward);

}  // namespace torvex
