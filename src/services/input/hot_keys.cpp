#include "services/input/hot_keys.hpp"

#include <cstddef>
#include <iterator>

#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/input/joystick_map.hpp"
#include "services/input/keyboard_keys.hpp"

namespace torvex {

namespace {

struct FrameSkipKey {
    MappedInput input;
    int32_t frame_skip;
};

// Tested in this order, so the last one held wins.
constexpr FrameSkipKey FRAME_SKIP_KEYS[] = {
    {MappedInput::Skip1, 1}, {MappedInput::Skip3, 3}, {MappedInput::Skip5, 5}, {MappedInput::Skip9, 9}};

// The hot keys between the switch and the board's input, in the order the
// poll reads them: some act in every poll their key is down, the others
// once a press, when it ends (the emulation stands still while the key is
// held; the timer goes on).
enum class Acts : uint8_t { WhileDown, OnRelease };

struct HotKey {
    MappedInput input;
    Acts acts;
    void (*act)(const HotKeyActions& actions);
};

constexpr HotKey HOT_KEYS[] = {
    {MappedInput::Pause, Acts::OnRelease, [](const HotKeyActions&) { paused = !paused; }},
    {MappedInput::Reset, Acts::WhileDown, [](const HotKeyActions& a) { a.reset_processor(); }},
    {MappedInput::Background, Acts::OnRelease, [](const HotKeyActions&) { layer_enabled = !layer_enabled; }},
    {MappedInput::Save, Acts::WhileDown, [](const HotKeyActions& a) { a.save_snapshot(); }},
    {MappedInput::Load, Acts::WhileDown, [](const HotKeyActions& a) { a.load_snapshot(); }},
    {MappedInput::StateSave, Acts::OnRelease, [](const HotKeyActions& a) { a.save_state(); }},
    {MappedInput::StateLoad, Acts::OnRelease, [](const HotKeyActions& a) { a.load_state(); }},
    {MappedInput::SlotDown, Acts::OnRelease, [](const HotKeyActions& a) { a.slot_down(); }},
    {MappedInput::SlotUp, Acts::OnRelease, [](const HotKeyActions& a) { a.slot_up(); }},
    {MappedInput::Debug, Acts::OnRelease, [](const HotKeyActions& a) { a.stop_for_debugger(); }},
    // One pass of the paused machine; none of a running one.
    {MappedInput::Advance, Acts::OnRelease, [](const HotKeyActions&) { advance_one_pass = paused; }},
    {MappedInput::FullScreen, Acts::OnRelease, [](const HotKeyActions& a) { a.toggle_full_screen(); }},
    {MappedInput::Video, Acts::OnRelease, [](const HotKeyActions& a) { a.toggle_video(); }},
};

constexpr std::size_t NO_WAIT = std::size(HOT_KEYS);

// The entry of HOT_KEYS whose release the poll awaits, or NO_WAIT.
std::size_t awaited = NO_WAIT;

bool fast_forward = false;

bool down(const HeldKeys& held, MappedInput input) { return holds_chord(held, key_map[index_of(input)]); }

// The frame-skip steps stay still while Alt is held, unless Alt is part of
// their own keys.
bool step_down(const HeldKeys& held, MappedInput input) {
    const KeyChord& chord = key_map[index_of(input)];
    const bool asks_for_alt = chord.held == SCAN_ALT || chord.key == SCAN_ALT;
    return down(held, input) && (asks_for_alt || !held.alt);
}

// What comes before the hot keys of the table: the quit key, the frame
// skip, the switch. False when the quit key is down.
bool poll_start(const HeldKeys& held) {
    if (down(held, MappedInput::Quit)) return false;
    if (step_down(held, MappedInput::Faster) && frame_skip < FRAME_SKIP_MAX) ++frame_skip;
    if (step_down(held, MappedInput::Slower) && frame_skip > FRAME_SKIP_KEYPAD_MIN) --frame_skip;
    for (const FrameSkipKey& k : FRAME_SKIP_KEYS) {
        if (down(held, k.input)) frame_skip = k.frame_skip;
    }
    // Before the hot keys: a snapshot they save holds it, one they load replaces it.
    BoardInput from_joysticks;
    add_joystick_input(held.joysticks, from_joysticks);
    write_switch_byte(down(held, MappedInput::Switch) || from_joysticks.switch_down);
    return true;
}

// What comes after them: the rewind, the fast-forward, the board's input
// from the keys and the joysticks, the screenshot.
void poll_end(const HeldKeys& held, const HotKeyActions& actions) {
    actions.hold_rewind(down(held, MappedInput::Rewind));
    fast_forward = down(held, MappedInput::FastForward);
    BoardInput input;
    input.key1 = down(held, MappedInput::Key1);
    input.key2 = down(held, MappedInput::Key2);
    input.key3 = down(held, MappedInput::Key3);
    input.key4 = down(held, MappedInput::Key4);
    input.controls_1 = {.left = down(held, MappedInput::Left),
                        .right = down(held, MappedInput::Right),
                        .up = down(held, MappedInput::Up),
                        .down = down(held, MappedInput::Down),
                        .button1 = down(held, MappedInput::Button1),
                        .button2 = down(held, MappedInput::Button2)};
    add_joystick_input(held.joysticks, input);
    write_control_bytes(input);
    if (down(held, MappedInput::Screenshot)) actions.take_screenshot();
}

}  // namespace

PollStep poll_hot_keys(const HeldKeys& held, const HotKeyActions& actions) {
    std::size_t next = 0;
    if (awaited != NO_WAIT) {
        // A wait looks at its key alone, without the chord's held key.
        if (key_held(held, key_map[index_of(HOT_KEYS[awaited].input)].key)) return PollStep::AwaitingRelease;
        HOT_KEYS[awaited].act(actions);
        next = awaited + 1;
        awaited = NO_WAIT;
    } else if (!poll_start(held)) {
        return PollStep::Quit;
    }
    for (; next < std::size(HOT_KEYS); ++next) {
        const HotKey& k = HOT_KEYS[next];
        if (!down(held, k.input)) continue;
        if (k.acts == Acts::OnRelease) {
            awaited = next;
            return PollStep::AwaitingRelease;
        }
        k.act(actions);
    }
    poll_end(held, actions);
    return PollStep::Done;
}

bool fast_forward_held() { return fast_forward; }

uint8_t awaited_scan_code() {
    return awaited == NO_WAIT ? NO_SCAN_CODE : key_map[index_of(HOT_KEYS[awaited].input)].key;
}

void hot_keys_reset() {
    awaited = NO_WAIT;
    fast_forward = false;
}

}  // namespace torvex
