/*
 * Sleeps at the end of a pass until its due time, counted from a start that is reset after long
 * delays.
 */
#include "services/session/pacer.hpp"

namespace torvex {

namespace {

int64_t time_of_pass(const Pacer& pacer, int64_t pass) {
    // Multiplying before dividing keeps rounding from adding up: pass 1 is due at 16,666,666 ns,
    // pass 60 at exactly one second.
    return pacer.start_ns + pass * NANOSECONDS_PER_SECOND / BOARD_PASSES_PER_SECOND;
}

}  // namespace

void pace_pass(Pacer& pacer, const PacerClock& clock, bool fast_forward) {
    if (pacer.speed != Speed::Board) return;
    if (fast_forward) {
        pacer.started = false;
        return;
    }
    const int64_t now = clock.now_ns();
    if (!pacer.started || now - time_of_pass(pacer, pacer.passes + 1) > LONGEST_CATCH_UP_NS) {
        pacer.started = true;
        pacer.start_ns = now;
        pacer.passes = 0;
    }
    ++pacer.passes;
    const int64_t due = time_of_pass(pacer, pacer.passes);
    if (due > now) clock.sleep_ns(due - now);
}

}  // namespace torvex
