// What the PC's keyboard and joysticks hold during one poll, and how a key
// or a chord of the key map is read from it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "services/input/joysticks.hpp"
#include "services/input/key_map.hpp"

namespace torvex {

// Keys by scan code, the modifiers, the joysticks.
struct HeldKeys {
    std::bitset<256> scan_codes;
    bool alt = false, ctrl = false;
    std::array<JoystickHeld, JOYSTICKS> joysticks;
};

// Whether the key is down in HELD: Alt and Ctrl are read from the modifiers.
bool key_held(const HeldKeys& held, uint8_t scan_code);

// Whether the chord is down in HELD, as the hot keys read it.
bool holds_chord(const HeldKeys& held, const KeyChord& chord);

}  // namespace torvex
