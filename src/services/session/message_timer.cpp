#include "services/session/message_timer.hpp"

namespace torvex {

void message_shown(MessageTimer& timer, int64_t now_ns) { timer = {true, now_ns}; }

bool message_time_over(MessageTimer& timer, int64_t now_ns) {
    if (!timer.showing || now_ns - timer.shown_at_ns < MESSAGE_SHOWN_NS) return false;
    timer.showing = false;
    return true;
}

}  // namespace torvex
