#include "services/input/sampled_input.hpp"

#include "common/console_texts.hpp"
#include "cpu/cpu.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/key_recording.hpp"
#include "services/pictures/screenshot.hpp"
#include "services/session/stop_signals.hpp"
#include "services/state/rewind.hpp"
#include "services/state/snapshot.hpp"
#include "services/state/state_slots.hpp"

namespace torvex {

namespace {

HeldKeys no_keys(long) { return {}; }

KeySource source{no_keys};
long poll_number = 0;
long last_poll = -1;
HeldKeys sample;
// Set when the run ends inside a wait for a release: with nothing held from
// then on, the wait and the rest of its poll end at once.
bool ended_in_wait = false;
// The last look awaited a key's release: the next look goes on with its
// wait, each look of which counts as a poll of the samples of its own.
bool awaiting = false;

const HeldKeys NOTHING_HELD{};

const HeldKeys& held() { return ended_in_wait ? NOTHING_HELD : sample; }

bool at_last_poll() { return last_poll >= 0 && poll_number >= last_poll; }

bool asked_to_end() { return stop_signal() != 0 || source.asked_to_end(); }

void take_sample() {
    sample = source.keys_at(poll_number);
    record_keys(poll_number, sample);
}

void press_debug_key() { source.debug_key(); }
void press_full_screen_key() { source.full_screen_key(); }
void press_video_key() { source.video_key(); }

// The quick snapshot, the screenshot and the reset tell what they did where
// the slots' messages are.
void tell(const char* text) {
    if (state_message_routine != nullptr) state_message_routine(text);
}

void save_snapshot() { tell(quick_snapshot_save() ? TEXT_SNAPSHOT_SAVED : TEXT_SNAPSHOT_NOT_SAVED); }
void load_snapshot() { tell(quick_snapshot_load() ? TEXT_SNAPSHOT_LOADED : TEXT_SNAPSHOT_NOT_LOADED); }
void save_screenshot() { tell(take_screenshot() ? TEXT_SCREENSHOT_SAVED : TEXT_SCREENSHOT_NOT_SAVED); }

void reset_processor() {
    cpu_reset();
    tell(TEXT_RESET_DONE);
}

// The wait goes on at the next poll, unless the run ends: at its last poll,
// when it is asked to, or at a poll that holds the quit key.
void next_poll_of_the_wait() {
    if (at_last_poll() || asked_to_end()) {
        ended_in_wait = true;
        record_end(poll_number + 1);
        return;
    }
    source.let_time_pass();
    ++poll_number;
    take_sample();
    ended_in_wait = holds_chord(sample, key_map[index_of(MappedInput::Quit)]);
}

const HotKeyActions SAMPLED_ACTIONS{save_snapshot,      load_snapshot,        save_screenshot,
                                    save_state_to_slot, load_state_from_slot, choose_slot_below,
                                    choose_slot_above,  hold_rewind,          press_debug_key,
                                    press_full_screen_key, reset_processor, press_video_key};

}  // namespace

void start_sampled_input(const KeySource& keys, long last) {
    source = keys;
    poll_number = 0;
    last_poll = last;
    sample = HeldKeys{};
    ended_in_wait = false;
    awaiting = false;
    hot_keys_reset();
}

PollStep poll_sampled_input() {
    PollStep step;
    if (awaiting) {
        next_poll_of_the_wait();
        step = poll_hot_keys(held(), SAMPLED_ACTIONS);
    } else {
        ++poll_number;
        if (asked_to_end()) {
            record_end(poll_number);
            return PollStep::Quit;
        }
        take_sample();
        step = poll_hot_keys(held(), SAMPLED_ACTIONS);
    }
    awaiting = step == PollStep::AwaitingRelease;
    if (awaiting) return step;
    return step == PollStep::Done && !ended_in_wait && !at_last_poll() ? PollStep::Done : PollStep::Quit;
}

bool sampled_input_awaits_release() { return awaiting; }
}  // namespace torvex
