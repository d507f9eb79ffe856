// The RetroPads as the board's input: the first pad's buttons hold the
// board's keys and the first controls (the D-pad the directions, B button
// 1, A button 2, Start key 1, L key 2, Select key 3, R key 4, X the
// switch), the second pad's D-pad and B and A the second controls. Every
// button of the first pad that holds an input has a key of RetroArch's
// keyboard binds at start, which leave L2, R2, L3 and R3 and the whole
// second pad without one.
// The hot keys are the frontend's own (reset, states, rewind, speed): no
// button acts on the emulator, nor waits for its release, which a frontend
// frame could never give.
#pragma once

#include <libretro.h>

#include <cstdint>

#include "core/torvex.hpp"

namespace libretro_core {

// A pad's buttons in one poll: bit N held for RETRO_DEVICE_ID_JOYPAD_N.
using PadButtons = uint32_t;

constexpr PadButtons pad_bit(unsigned button) { return PadButtons{1} << button; }

// What the two pads hold, as the board's input.
torvex::BoardInput board_input_of_pads(PadButtons first, PadButtons second);

// The frontend's names of the pads' buttons: every board input the pads
// hold, once, on its port and button; the list ends with an entry without a
// description.
const retro_input_descriptor* pad_descriptors();

// The buttons the next polls read, until the pads are held again; none at start.
void hold_pads(PadButtons first, PadButtons second);

// The poll between two passes: the board's input from the held pads.
void poll_pads();

}  // namespace libretro_core
