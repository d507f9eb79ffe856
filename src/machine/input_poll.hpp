// The input poll at the end of every pass: the board's input bytes from the
// keyboard and the joystick, and the emulator's hot keys. The poll decides;
// reading the keys and the joystick and carrying out snapshots and
// screenshots are routines it is handed, so that tests drive it with a
// chosen key state. Which keys serve which input is the key map's.
#pragma once

#include <cstdint>

#include "machine/input_bytes.hpp"
#include "machine/keys.hpp"

constexpr int32_t FRAME_SKIP_MAX = 10;
constexpr int32_t FRAME_SKIP_KEYPAD_MIN = 2;

struct InputPollIo {
    // The key's state now: a wait for release asks again. Never asked for
    // Alt or Ctrl, which are the modifiers' own.
    bool (*key_down)(uint8_t scan_code);
    bool (*alt_held)();
    bool (*ctrl_held)();
    BoardControls (*poll_joystick)();
    void (*wait_a_moment)();  // between two looks at a key whose release is awaited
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
};

// One poll; false when the quit key is down.
bool poll_input(const InputPollIo& io);
