/*
 * Answers whether one key, or a chord's keys together, are down in one poll's state.
 */
#include "services/input/held_keys.hpp"

#include "services/input/keyboard_keys.hpp"

namespace torvex {

bool key_held(const HeldKeys& held, uint8_t scan_code) {
    if (scan_code == SCAN_ALT) return held.alt;
    if (scan_code == SCAN_CTRL) return held.ctrl;
    return held.scan_codes.test(scan_code);
}

bool holds_chord(const HeldKeys& held, const KeyChord& chord) {
    // A chord without a held key needs only its KEY.
    return (chord.held == NO_SCAN_CODE || key_held(held, chord.held)) && key_held(held, chord.key);
}

}  // namespace torvex
