// A script of held keys for the headless runner: lines `POLL KEY KEY ...`,
// each giving exactly the keys held from that poll on (the run's first poll
// is 1) until the next line; a line without keys releases all; `#` starts a
// comment.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/input_poll.hpp"

namespace headless {

// What is held during a poll: keys by scan code, the modifiers, the joystick.
struct HeldKeys {
    std::bitset<256> scan_codes;
    bool alt = false, ctrl = false;
    JoystickState joystick;
};

// A line of a script in sixteen bytes, so that a long script takes little room:
// its poll, and the names it holds as one bit per name of the script's table.
struct ScriptStep {
    int32_t poll;
    uint64_t names;
};

struct KeyScript {
    std::vector<ScriptStep> steps;  // in increasing order of poll
};

// The largest script read: 16 MB is some two million lines, more than nine
// hours of polls with a line for every one of them.
constexpr std::uintmax_t LARGEST_KEY_SCRIPT = 16 * 1024 * 1024;

// Reads a script a line at a time (a UTF-8 byte-order mark at its start is
// skipped). False, with "FILE: what is wrong" or "FILE:LINE: what is wrong"
// in error (the offending word cut and escaped by tools::excerpt), for a
// file that cannot be read or is larger than LARGEST_KEY_SCRIPT, an unknown
// key name, a bad poll number or a poll number not after the one of the
// line before, or a last line that holds a key whose release the poll waits
// for.
bool read_key_script(const std::string& path, KeyScript& script, std::string& error);

// Follows a script poll by poll. Polls only go forward, so each line is
// passed once, however long the script.
class ScriptCursor {
public:
    explicit ScriptCursor(KeyScript script = {}) : script_(std::move(script)) {}

    // The keys held at POLL, which is not before the poll asked for last:
    // those of the last line at or before it, none before the first line.
    const HeldKeys& held_at(long poll);

private:
    KeyScript script_;
    std::size_t next_ = 0;  // the first line after the poll asked for last
    HeldKeys held_;
};

}  // namespace headless
