// A script of held keys for the headless runner: lines `POLL KEY KEY ...`,
// each giving exactly the keys held from that poll on (the run's first poll
// is 1) until the next line; a line without keys releases all; `#` starts a
// comment.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "machine/input_poll.hpp"

namespace headless {

// What is held during a poll: keys by scan code, the modifiers, the joystick.
struct HeldKeys {
    std::bitset<256> scan_codes;
    bool alt = false, ctrl = false;
    JoystickState joystick;
};

struct ScriptStep {
    long poll;
    HeldKeys held;
};

struct KeyScript {
    std::vector<ScriptStep> steps;  // in increasing order of poll
};

// Reads a script. False, with "FILE:LINE: what is wrong" in error, for a
// file that cannot be read, an unknown key name, a bad poll number or a poll
// number not after the one of the line before, or a last line that holds a
// key whose release the poll waits for.
bool read_key_script(const std::string& path, KeyScript& script, std::string& error);

// The keys held at a poll: those of the last step at or before it.
const HeldKeys& held_at(const KeyScript& script, long poll);

}  // namespace headless
