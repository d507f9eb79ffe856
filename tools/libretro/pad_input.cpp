/*
 * Two button masks become the answers an input poll asks for. The poll's routines take no pad
 * argument, so hold_pads leaves the masks in two variables and the routines in PAD_POLL_IO read
 * them from there. Both pads must therefore be held before a poll, or it sees the buttons of the
 * one before.
 */
#include "tools/libretro/pad_input.hpp"

#include <libretro.h>

#include "machine/keyboard_keys.hpp"
#include "machine/keys.hpp"

namespace libretro_core {
namespace {

struct PadKey {
    unsigned button;
    uint8_t scan_code;
};

// One row per scan code: the search in first_pad_holds stops at the first match, so a second
// button given the same key would go unnoticed.
constexpr PadKey FIRST_PAD_KEYS[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, SCAN_UP},     {RETRO_DEVICE_ID_JOYPAD_DOWN, SCAN_DOWN},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, SCAN_LEFT}, {RETRO_DEVICE_ID_JOYPAD_RIGHT, SCAN_RIGHT},
    {RETRO_DEVICE_ID_JOYPAD_B, SCAN_ALT},     {RETRO_DEVICE_ID_JOYPAD_A, SCAN_CTRL},
    {RETRO_DEVICE_ID_JOYPAD_START, SCAN_1},   {RETRO_DEVICE_ID_JOYPAD_L, SCAN_2},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, SCAN_3},  {RETRO_DEVICE_ID_JOYPAD_R, SCAN_4},
    {RETRO_DEVICE_ID_JOYPAD_L2, SCAN_T},
};

PadButtons first_pad = 0;
PadButtons second_pad = 0;

// RETRO_DEVICE_ID_JOYPAD_A is 8, so A is held when buttons & 0x100 is not zero.
bool held(PadButtons buttons, unsigned button) { return (buttons & pad_bit(button)) != 0; }

bool first_pad_key_down(uint8_t scan_code) { return first_pad_holds(first_pad, scan_code); }
bool first_pad_alt() { return first_pad_holds(first_pad, SCAN_ALT); }
bool first_pad_ctrl() { return first_pad_holds(first_pad, SCAN_CTRL); }
BoardControls second_pad_now() { return second_pad_joystick(second_pad); }
void nothing() {}
void rewind_not_held(bool) {}

}  // namespace

bool first_pad_holds(PadButtons buttons, uint8_t scan_code) {
    for (const PadKey& key : FIRST_PAD_KEYS) {
        if (key.scan_code == scan_code) return held(buttons, key.button);
    }
    // A key without a row reads as up, whatever the pad holds.
    return false;
}

// Opposite directions held together are both passed on; nothing here cancels them.
BoardControls second_pad_joystick(PadButtons buttons) {
    return {.left = held(buttons, RETRO_DEVICE_ID_JOYPAD_LEFT),
            .right = held(buttons, RETRO_DEVICE_ID_JOYPAD_RIGHT),
            .up = held(buttons, RETRO_DEVICE_ID_JOYPAD_UP),
            .down = held(buttons, RETRO_DEVICE_ID_JOYPAD_DOWN),
            .button1 = held(buttons, RETRO_DEVICE_ID_JOYPAD_B),
            .button2 = held(buttons, RETRO_DEVICE_ID_JOYPAD_A)};
}

KeyMap board_inputs_of(const KeyMap& map) {
    // The hot keys follow the board's inputs, from Quit on.
    KeyMap board = map;
    // This rests on the order of MappedInput: a board input placed after Quit would lose its key
    // here too.
    for (std::size_t i = index_of(MappedInput::Quit); i < MAPPED_INPUT_COUNT; ++i) board[i] = KeyChord{};
    return board;
}

// Each call replaces both masks whole, so passing 0 releases every button of that pad.
void hold_pads(PadButtons first, PadButtons second) {
    first_pad = first;
    second_pad = second;
}

// Designated initializers must keep the order in which InputPollIo declares its members.
const InputPollIo PAD_POLL_IO{.key_down = first_pad_key_down,
                              .alt_held = first_pad_alt,
                              .ctrl_held = first_pad_ctrl,
                              .poll_joystick = second_pad_now,
                              .wait_a_moment = nothing,
                              .save_snapshot = nothing,
                              .load_snapshot = nothing,
                              .take_screenshot = nothing,
                              .save_state = nothing,
                              .load_state = nothing,
                              .slot_down = nothing,
                              .slot_up = nothing,
                              .hold_rewind = rewind_not_held,
                              .stop_for_debugger = nothing};

}  // namespace libretro_core
