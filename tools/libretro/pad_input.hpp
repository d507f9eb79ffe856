// The RetroPads as the input poll's keyboard and joystick: the first pad's
// buttons hold the board's keys and controls (the D-pad the cursor keys, B
// Alt, A Ctrl, Start 1, L 2, Select 3, R 4, L2 the switch key T), the
// second pad's D-pad and B and A the joystick. The hot keys are the
// frontend's own (reset, states, rewind, speed), so the core polls with a
// key map of the board's inputs alone: no key of a pad can ask the poll to
// wait for its release, which a frontend frame could never give.
#pragma once

#include <cstdint>

#include "machine/input_poll.hpp"
#include "machine/key_map.hpp"

namespace libretro_core {

// A pad's buttons in one poll: bit N held for RETRO_DEVICE_ID_JOYPAD_N.
using PadButtons = uint32_t;

constexpr PadButtons pad_bit(unsigned button) { return PadButtons{1} << button; }

// Whether the first pad holds the key of that scan code (Alt and Ctrl among them).
bool first_pad_holds(PadButtons buttons, uint8_t scan_code);

// The joystick the second pad holds.
BoardControls second_pad_joystick(PadButtons buttons);

// MAP with every hot key taken away.
KeyMap board_inputs_of(const KeyMap& map);

// The buttons the next polls read, until the pads are held again; none at start.
void hold_pads(PadButtons first, PadButtons second);

// The poll's routines over the held pads; every hot key's routine does nothing.
extern const InputPollIo PAD_POLL_IO;

}  // namespace libretro_core
