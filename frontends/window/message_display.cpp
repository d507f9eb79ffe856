/*
 * Draws messages into the strip and copies the screen to the window at once. Hot keys reach
 * show_message through state_message_routine, while each paced pass calls update_message_strip,
 * which acts on what check_message_strip finds from the shared strip state and the clock.
 * install_message_display must run first, since both paths call clock_now_ns, null until then.
 */
#include "frontends/window/message_display.hpp"

#include <cstddef>
#include <iterator>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "frontends/window/display.hpp"
#include "services/input/hot_keys.hpp"
#include "services/session/message_timer.hpp"
#include "services/state/rewind.hpp"
#include "services/state/state_slots.hpp"

namespace window {

using namespace torvex;

namespace {

// The states the strip tells of for as long as they last, the first that
// holds shown when two do: what a held key does before what stays.
struct LastingMessage {
    PlayerText text;
    bool (*holds)();
};

constexpr LastingMessage LASTING_MESSAGES[] = {
    {TEXT_REWINDING, rewind_held},
    {TEXT_FAST_FORWARD, fast_forward_held},
    {TEXT_PAUSED, [] { return settings().paused; }},
};

int64_t (*clock_now_ns)() = nullptr;
MessageStrip strip;

// The index of the first state that holds: a rewind held during a pause gives 0, not 2.
int lasting_now() {
    for (std::size_t i = 0; i < std::size(LASTING_MESSAGES); ++i) {
        if (LASTING_MESSAGES[i].holds()) return static_cast<int>(i);
    }
    return NO_LASTING_STATE;
}

void show_message(const char* text) {
    torvex::draw_message_strip(text);
    copy_screen_to_window();
    message_told(strip, clock_now_ns());
}

}  // namespace

void install_message_display(int64_t (*now_ns)()) {
    clock_now_ns = now_ns;
    strip = {};
    state_message_routine = show_message;
}

void update_message_strip() {
    const int lasting = lasting_now();
    switch (check_message_strip(strip, lasting, clock_now_ns())) {
        // Returning here spares the copy to the window when the strip has not changed.
        case StripChange::None: return;
        case StripChange::ShowLasting: torvex::draw_message_strip(LASTING_MESSAGES[lasting].text); break;
        case StripChange::Clear: torvex::clear_message_strip(); break;
    }
    copy_screen_to_window();
}

}  // namespace window
