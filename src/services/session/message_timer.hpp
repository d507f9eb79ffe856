// How long a slot key's message stays on the screen: from when it is shown
// until the first check two seconds later or more, a new message starting
// the time again. Times come from a steady clock of the caller's, so that
// tests hand in times of their own.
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

}  // namespace torvex
