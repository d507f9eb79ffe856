/*
 * Decides when a strip of text changes, by comparing the times handed in; the drawing is left to
 * the caller, told by the StripChange.
 */
#include "services/session/message_timer.hpp"

namespace torvex {

void message_shown(MessageTimer& timer, int64_t now_ns) { timer = {true, now_ns}; }

bool message_time_over(MessageTimer& timer, int64_t now_ns) {
    if (!timer.showing || now_ns - timer.shown_at_ns < MESSAGE_SHOWN_NS) return false;
    timer.showing = false;
    return true;
}

void message_told(MessageStrip& strip, int64_t now_ns) {
    message_shown(strip.told, now_ns);
    strip.lasting_shown = NO_LASTING_STATE;
}

StripChange check_message_strip(MessageStrip& strip, int lasting_now, int64_t now_ns) {
    const bool told_over = message_time_over(strip.told, now_ns);
    if (strip.told.showing) return StripChange::None;
    // An expired message forces a change even if the lasting state is the same: with none before
    // or now, the strip must still be cleared.
    if (!told_over && lasting_now == strip.lasting_shown) return StripChange::None;
    strip.lasting_shown = lasting_now;
    return lasting_now == NO_LASTING_STATE ? StripChange::Clear : StripChange::ShowLasting;
}

}  // namespace torvex
