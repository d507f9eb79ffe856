#include "frontends/libretro/pad_input.hpp"

#include <libretro.h>

namespace libretro_core {
namespace {

using namespace torvex;

struct PadInput {
    unsigned button;
    bool BoardInput::*input;
};

constexpr PadInput FIRST_PAD_KEYS[] = {
    {RETRO_DEVICE_ID_JOYPAD_START, &BoardInput::key1}, {RETRO_DEVICE_ID_JOYPAD_L, &BoardInput::key2},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, &BoardInput::key3}, {RETRO_DEVICE_ID_JOYPAD_R, &BoardInput::key4},
    {RETRO_DEVICE_ID_JOYPAD_L2, &BoardInput::switch_down},
};

PadButtons first_pad = 0;
PadButtons second_pad = 0;

bool held(PadButtons buttons, unsigned button) { return (buttons & pad_bit(button)) != 0; }

// Both pads hold a set of controls alike.
BoardControls controls_of_pad(PadButtons buttons) {
    return {.left = held(buttons, RETRO_DEVICE_ID_JOYPAD_LEFT),
            .right = held(buttons, RETRO_DEVICE_ID_JOYPAD_RIGHT),
            .up = held(buttons, RETRO_DEVICE_ID_JOYPAD_UP),
            .down = held(buttons, RETRO_DEVICE_ID_JOYPAD_DOWN),
            .button1 = held(buttons, RETRO_DEVICE_ID_JOYPAD_B),
            .button2 = held(buttons, RETRO_DEVICE_ID_JOYPAD_A)};
}

}  // namespace

BoardInput board_input_of_pads(PadButtons first, PadButtons second) {
    BoardInput input;
    for (const PadInput& key : FIRST_PAD_KEYS) input.*key.input = held(first, key.button);
    input.controls_1 = controls_of_pad(first);
    input.controls_2 = controls_of_pad(second);
    return input;
}

void hold_pads(PadButtons first, PadButtons second) {
    first_pad = first;
    second_pad = second;
}

void poll_pads() { torvex::set_board_input(board_input_of_pads(first_pad, second_pad)); }

}  // namespace libretro_core
