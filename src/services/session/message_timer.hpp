// How long a hot key's message stays on the screen: from when it is shown
// until the first check two seconds later or more, a new message starting
// the time again. Between such messages the strip shows the text of a state
// that lasts (the pause, the rewind held) for as long as it lasts. Times
// come from a steady clock of the caller's, so that tests hand in times of
// their own.
#pragma once

#include <cstdint>

#include "services/session/pacer.hpp"

namespace torvex {

constexpr int64_t MESSAGE_SHOWN_NS = 2 * NANOSECONDS_PER_SECOND;

struct MessageTimer {
    bool showing = false;
    int64_t shown_at_ns = 0;
};

void message_shown(MessageTimer& timer, int64_t now_ns);

// True once for each message, at the first check when its time is over: the
// message is then to be cleared.
bool message_time_over(MessageTimer& timer, int64_t now_ns);

// The lasting states are numbered by the front end's table of their texts.
constexpr int NO_LASTING_STATE = -1;

struct MessageStrip {
    MessageTimer told;                   // a hot key's message
    int lasting_shown = NO_LASTING_STATE;  // the lasting state whose text the strip shows
};

enum class StripChange { None, ShowLasting, Clear };

// A hot key's message was drawn: for its time it stays over any lasting state.
void message_told(MessageStrip& strip, int64_t now_ns);

// A check, with the lasting state that holds now (NO_LASTING_STATE for
// none): whether the strip is to show that state's text, to be cleared, or
// to stay as it is.
StripChange check_message_strip(MessageStrip& strip, int lasting_now, int64_t now_ns);

}  // namespace torvex
