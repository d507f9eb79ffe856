#include "frontends/window/message_display.hpp"

#include "core/torvex.hpp"
#include "frontends/window/display.hpp"
#include "services/session/message_timer.hpp"
#include "services/state/state_slots.hpp"

namespace window {

using namespace torvex;

namespace {

int64_t (*clock_now_ns)() = nullptr;
MessageTimer timer;

void show_message(const char* text) {
    torvex::draw_message_strip(text);
    copy_screen_to_window();
    message_shown(timer, clock_now_ns());
}

}  // namespace

void install_message_display(int64_t (*now_ns)()) {
    clock_now_ns = now_ns;
    timer = {};
    state_message_routine = show_message;
}

void clear_expired_message() {
    if (!message_time_over(timer, clock_now_ns())) return;
    torvex::clear_message_strip();
    copy_screen_to_window();
}

}  // namespace window
