#include "tools/headless/scripted_input.hpp"

#include "emulator/rewind.hpp"
#include "emulator/screenshot.hpp"
#include "emulator/snapshot.hpp"
#include "emulator/state_slots.hpp"
#include "emulator/stop_signals.hpp"

namespace headless {
namespace {

ScriptCursor script_cursor;
long poll_number = 0;
long last_poll = -1;
// Set when the run ends inside a wait for a release: with nothing held from
// then on, the wait and the rest of its poll end at once.
bool ended_in_wait = false;

const HeldKeys NOTHING_HELD{};

const HeldKeys& held() { return ended_in_wait ? NOTHING_HELD : script_cursor.held_at(poll_number); }

bool at_last_poll() { return last_poll >= 0 && poll_number >= last_poll; }

bool key_down(uint8_t scan_code) { return held().scan_codes.test(scan_code); }
bool alt_held() { return held().alt; }
bool ctrl_held() { return held().ctrl; }
JoystickState read_joystick() { return held().joystick; }

// The wait goes on at the script's next poll, unless the run ends: at its
// last poll, at a poll that holds ESC, or at a signal that asks it to end.
void next_poll_of_the_wait() {
    if (at_last_poll() || stop_signal() != 0) {
        ended_in_wait = true;
        return;
    }
    ++poll_number;
    ended_in_wait = key_down(SCAN_ESC);
}

const InputPollIo SCRIPTED_INPUT{key_down,           alt_held,             ctrl_held,           read_joystick,
                                 next_poll_of_the_wait, quick_snapshot_save, quick_snapshot_load, take_screenshot,
                                 save_state_to_slot, load_state_from_slot, choose_slot_below,   choose_slot_above,
                                 hold_rewind};

}  // namespace

void start_scripted_input(KeyScript script, long last) {
    script_cursor = ScriptCursor(std::move(script));
    poll_number = 0;
    last_poll = last;
    ended_in_wait = false;
}

bool poll_scripted_input() {
    ++poll_number;
    return poll_input(SCRIPTED_INPUT) && !ended_in_wait && !at_last_poll();
}

}  // namespace headless
