/*
 * Reads the mapped keys once per call, acts on the hot keys and then writes the board's input
 * bytes. poll_input looks inputs up in key_map through down, which asks the handed-in InputPollIo
 * for the key states. The control keys are read after the hot keys have acted, so a change during
 * a wait for release is seen in the same poll. Results go to mem, to the frame loop's variables
 * and to the routines of InputPollIo.
 */
#include "machine/input_poll.hpp"

#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/key_map.hpp"
#include "machine/keyboard_keys.hpp"

namespace {

struct FrameSkipKey {
    MappedInput input;
    int32_t frame_skip;
};

// Tested in this order, so the last one held wins.
constexpr FrameSkipKey FRAME_SKIP_KEYS[] = {
    {MappedInput::Skip1, 1}, {MappedInput::Skip3, 3}, {MappedInput::Skip5, 5}, {MappedInput::Skip9, 9}};

// The keys of the slots act once a press, when it ends.
struct StateKey {
    MappedInput input;
    void (*InputPollIo::*act)();
};

constexpr StateKey STATE_KEYS[] = {{MappedInput::StateSave, &InputPollIo::save_state},
                                   {MappedInput::StateLoad, &InputPollIo::load_state},
                                   {MappedInput::SlotDown, &InputPollIo::slot_down},
                                   {MappedInput::SlotUp, &InputPollIo::slot_up},
                                   {MappedInput::Debug, &InputPollIo::stop_for_debugger}};

bool key_held(const InputPollIo& io, uint8_t scan_code) {
    if (scan_code == SCAN_ALT) return io.alt_held();
    if (scan_code == SCAN_CTRL) return io.ctrl_held();
    return io.key_down(scan_code);
}

bool down(const InputPollIo& io, MappedInput input) {
    // A chord without a held part answers to its key alone, whatever modifier is also down.
    const KeyChord& chord = key_map[index_of(input)];
    return (chord.held == NO_SCAN_CODE || key_held(io, chord.held)) && key_held(io, chord.key);
}

// The frame-skip steps stay still while Alt is held, unless Alt is part of
// their own keys.
bool step_down(const InputPollIo& io, MappedInput input) {
    const KeyChord& chord = key_map[index_of(input)];
    const bool asks_for_alt = chord.held == SCAN_ALT || chord.key == SCAN_ALT;
    return down(io, input) && (asks_for_alt || !io.alt_held());
}

// The emulation stands still while the key is held; the timer goes on.
void wait_for_release(const InputPollIo& io, MappedInput input) {
    while (key_held(io, key_map[index_of(input)].key)) io.wait_a_moment();
}

}  // namespace

bool poll_input(const InputPollIo& io) {
    // Returns before any input byte is written, so the image keeps the previous poll's bits.
    if (down(io, MappedInput::Quit)) return false;
    if (step_down(io, MappedInput::Faster) && frame_skip < FRAME_SKIP_MAX) ++frame_skip;
    // A frame_skip of 1, set by its own key, is already below this floor and stays 1.
    if (step_down(io, MappedInput::Slower) && frame_skip > FRAME_SKIP_KEYPAD_MIN) --frame_skip;
    for (const FrameSkipKey& k : FRAME_SKIP_KEYS) {
        if (down(io, k.input)) frame_skip = k.frame_skip;
    }
    write_switch_byte(down(io, MappedInput::Switch));
    if (down(io, MappedInput::Pause)) {
        // Waiting first makes one press one toggle; without it, paused would flip in each poll
        // while the key stays down. Only the chord's main key is awaited, so letting go of the
        // modifier alone does not end the wait.
        wait_for_release(io, MappedInput::Pause);
        paused = !paused;
    }
    // No wait here: the processor is reset again in each poll while the key stays down.
    if (down(io, MappedInput::Reset)) cpu_reset();
    if (down(io, MappedInput::Background)) {
        wait_for_release(io, MappedInput::Background);
        layer_enabled = !layer_enabled;
    }
    if (down(io, MappedInput::Save)) io.save_snapshot();
    if (down(io, MappedInput::Load)) io.load_snapshot();
    for (const StateKey& k : STATE_KEYS) {
        if (!down(io, k.input)) continue;
        wait_for_release(io, k.input);
        (io.*k.act)();
    }
    io.hold_rewind(down(io, MappedInput::Rewind));

    BoardInput input;
    input.key1 = down(io, MappedInput::Key1);
    input.key2 = down(io, MappedInput::Key2);
    input.key3 = down(io, MappedInput::Key3);
    input.key4 = down(io, MappedInput::Key4);
    input.controls_2 = io.poll_joystick();
    input.controls_1 = {.left = down(io, MappedInput::Left),
                        .right = down(io, MappedInput::Right),
                        .up = down(io, MappedInput::Up),
                        .down = down(io, MappedInput::Down),
                        .button1 = down(io, MappedInput::Button1),
                        .button2 = down(io, MappedInput::Button2)};
    write_control_bytes(input);

    if (down(io, MappedInput::Screenshot)) io.take_screenshot();
    return true;
}
