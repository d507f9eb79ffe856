/*
 * Translates RetroPad button masks into the board's input through two tables, which also yield the
 * button names shown by the frontend, so a button and its description cannot drift apart. The
 * masks last given to hold_pads are kept here, and each poll_pads builds a whole new input from
 * them and sets it on the board; holding alone does not reach the board.
 */
#include "frontends/libretro/pad_input.hpp"

#include <vector>

#include "common/console_texts.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

// The input is a member of BoardInput itself, as these keys exist once; the controls below are
// members of BoardControls, which the board has twice.
struct KeyButton {
    unsigned button;
    bool BoardInput::*input;
    const char* description;
};

constexpr KeyButton FIRST_PAD_KEYS[] = {
    {RETRO_DEVICE_ID_JOYPAD_START, &BoardInput::key1, TEXT_CORE_INPUT_KEY_1},
    {RETRO_DEVICE_ID_JOYPAD_L, &BoardInput::key2, TEXT_CORE_INPUT_KEY_2},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, &BoardInput::key3, TEXT_CORE_INPUT_KEY_3},
    {RETRO_DEVICE_ID_JOYPAD_R, &BoardInput::key4, TEXT_CORE_INPUT_KEY_4},
    {RETRO_DEVICE_ID_JOYPAD_X, &BoardInput::switch_down, TEXT_CORE_INPUT_SWITCH},
};

// Both pads hold a set of controls alike, each under names of its own.
struct ControlButton {
    unsigned button;
    bool BoardControls::*input;
    const char* first_description;
    const char* second_description;
};

constexpr ControlButton CONTROLS[] = {
    {RETRO_DEVICE_ID_JOYPAD_LEFT, &BoardControls::left, TEXT_CORE_INPUT_LEFT, TEXT_CORE_INPUT_LEFT_2},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, &BoardControls::right, TEXT_CORE_INPUT_RIGHT, TEXT_CORE_INPUT_RIGHT_2},
    {RETRO_DEVICE_ID_JOYPAD_UP, &BoardControls::up, TEXT_CORE_INPUT_UP, TEXT_CORE_INPUT_UP_2},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, &BoardControls::down, TEXT_CORE_INPUT_DOWN, TEXT_CORE_INPUT_DOWN_2},
    {RETRO_DEVICE_ID_JOYPAD_B, &BoardControls::button1, TEXT_CORE_INPUT_BUTTON_1, TEXT_CORE_INPUT_BUTTON_1_2},
    {RETRO_DEVICE_ID_JOYPAD_A, &BoardControls::button2, TEXT_CORE_INPUT_BUTTON_2, TEXT_CORE_INPUT_BUTTON_2_2},
};

// Lists the first pad's controls and keys on port 0, then the second pad's controls on port 1: 6 +
// 5 + 6 entries and the closing one, 18 in all.
std::vector<retro_input_descriptor> descriptors_of_pads() {
    std::vector<retro_input_descriptor> list;
    for (const ControlButton& control : CONTROLS) {
        list.push_back({0, RETRO_DEVICE_JOYPAD, 0, control.button, control.first_description});
    }
    for (const KeyButton& key : FIRST_PAD_KEYS) list.push_back({0, RETRO_DEVICE_JOYPAD, 0, key.button, key.description});
    for (const ControlButton& control : CONTROLS) {
        list.push_back({1, RETRO_DEVICE_JOYPAD, 0, control.button, control.second_description});
    }
    list.push_back({0, 0, 0, 0, nullptr});
    return list;
}

// Kept for the life of the core, since pad_descriptors hands out a pointer into it.
const std::vector<retro_input_descriptor> DESCRIPTORS = descriptors_of_pads();

PadButtons first_pad = 0;
PadButtons second_pad = 0;

bool held(PadButtons buttons, unsigned button) { return (buttons & pad_bit(button)) != 0; }

// Every control in the table is assigned, released ones too. With only A held (id 8, mask 0x100),
// button2 is true and the other five are false.
BoardControls controls_of_pad(PadButtons buttons) {
    BoardControls controls;
    for (const ControlButton& control : CONTROLS) controls.*control.input = held(buttons, control.button);
    return controls;
}

}  // namespace

// The keys are looked up in the first mask only, so Start or Select on the second pad does
// nothing.
BoardInput board_input_of_pads(PadButtons first, PadButtons second) {
    BoardInput input;
    for (const KeyButton& key : FIRST_PAD_KEYS) input.*key.input = held(first, key.button);
    input.controls_1 = controls_of_pad(first);
    input.controls_2 = controls_of_pad(second);
    return input;
}

const retro_input_descriptor* pad_descriptors() { return DESCRIPTORS.data(); }

void hold_pads(PadButtons first, PadButtons second) {
    first_pad = first;
    second_pad = second;
}

void poll_pads() { torvex::set_board_input(board_input_of_pads(first_pad, second_pad)); }

}  // namespace libretro_core
