// The poll at the end of every pass: the board's input from the PC's keys
// and joystick, through the key map, and the emulator's hot keys. A hot
// key acted on when released makes the poll wait for its key's release:
// the wait is a state kept from one look at the keys to the next, each
// look a call of its own, so that a front end with no thread to spare (one
// frame of a frontend's, say) can look once a frame. Carrying out
// snapshots, states and screenshots is the actions' the poll is handed, so
// that tests drive it with routines of their own.
#pragma once

#include <cstdint>

#include "services/input/held_keys.hpp"

namespace torvex {

constexpr int32_t FRAME_SKIP_KEYPAD_MIN = 2;

struct HotKeyActions {
    void (*save_snapshot)();
    void (*load_snapshot)();
    void (*take_screenshot)();
    // The whole machine state in its slots, each once a press (on its
    // release), and the rewind, told every poll whether its key is held.
    void (*save_state)();
    void (*load_state)();
    void (*slot_down)();
    void (*slot_up)();
    void (*hold_rewind)(bool held);
    // The debugger's stop, once a press (on its release).
    void (*stop_for_debugger)();
    // The window between full screen and its own size, once a press (on its
    // release).
    void (*toggle_full_screen)();
    // The processor's reset, every poll its key is down.
    void (*reset_processor)();
    // The video started or ended, once a press (on its release).
    void (*toggle_video)();
};

enum class PollStep {
    Done,             // the poll is over and the run goes on
    Quit,             // the quit key is down: the poll ends there
    AwaitingRelease,  // a hot key's key is held: the next look goes on with this poll
};

// A look at HELD: the start of a poll, or, after AwaitingRelease, the next
// look of its wait, which goes on with the rest of that poll once the key
// is up. Between the looks of a wait the machine stands still.
PollStep poll_hot_keys(const HeldKeys& held, const HotKeyActions& actions);

// Whether the fast-forward key was held at the last poll that read the
// board's input: the passes then run as fast as the host allows.
bool fast_forward_held();

// The scan code whose release the poll awaits (after AwaitingRelease).
uint8_t awaited_scan_code();

// No release awaited: the next look starts a poll. No fast-forward held.
void hot_keys_reset();

}  // namespace torvex
