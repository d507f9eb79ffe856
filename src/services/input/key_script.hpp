// A script of held keys: lines `POLL KEY KEY ...`, each giving exactly the
// keys held from that poll on (the run's first poll is 1) until the next
// line; a line without keys releases all; `#` starts a comment. The names
// are those of every key a settings file can map (keys.hpp, then
// keyboard_keys.hpp, ALT and CTRL among them), then the joysticks'
// (joysticks.hpp); the names JOY_LEFT ... JOY_B2 of older scripts read as
// the second joystick's. The headless runner plays scripts, and so does the
// window, which also writes its recordings as scripts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/input/held_keys.hpp"
#include "services/input/key_map.hpp"

namespace torvex {

// The names a line holds, one bit per name of the script's table.
struct ScriptNames {
    std::array<uint32_t, 4> words{};

    bool holds(std::size_t name) const { return (words[name / 32] >> name % 32 & 1) != 0; }
    void hold(std::size_t name) { words[name / 32] |= uint32_t{1} << name % 32; }
    bool operator==(const ScriptNames&) const = default;
};

// A line of a script in twenty bytes, so that a long script takes little
// room: its poll and its names.
struct ScriptStep {
    int32_t poll;
    ScriptNames names;
};

struct KeyScript {
    std::vector<ScriptStep> steps;  // in increasing order of poll
    // The set a recording's header names; none for a script without the
    // header, as one written by hand.
    std::optional<uint32_t> rom_set_crc;
};

// The header of a recording: its first two lines, comments to any other
// reader; the second line ends in the CRC-32 of the ROM set, in eight
// hexadecimal digits.
inline constexpr char RECORDING_FIRST_LINE[] = "# torvex recording";
inline constexpr char RECORDING_ROM_SET_LINE[] = "# ROM set CRC-32 ";

// The names of what is held (scan codes without a name are left out), and
// back; the names as a line writes them, in the table's order, one blank
// between two.
ScriptNames names_held(const HeldKeys& held);
HeldKeys held_keys(const ScriptNames& names);
std::string names_text(const ScriptNames& names);

// What pressing the chord holds.
HeldKeys chord_keys(const KeyChord& chord);

// The keys of the chord as a settings file writes them: P, ALT+2.
std::string chord_text(const KeyChord& chord);

// The largest script read: 16 MB is some two million lines, more than nine
// hours of polls with a line for every one of them.
constexpr std::uintmax_t LARGEST_KEY_SCRIPT = 16 * 1024 * 1024;

enum class KeyScriptFault {
    None,
    Unreadable,     // no regular file, or one that cannot be read
    TooLarge,       // larger than LARGEST_KEY_SCRIPT
    BadPoll,        // the line's first word is no poll number (1 or more)
    PollNotAfter,   // its poll number does not come after the one of the line before
    UnknownKey,     // a word that names no key
    LastLineWaits,  // the last line holds a key whose release the poll waits for
};

struct KeyScriptError {
    KeyScriptFault fault = KeyScriptFault::None;
    long line = 0;               // the line at fault, for the faults of a line
    std::string word;            // the word at fault, cut and escaped by excerpt; for LastLineWaits its keys (P, ALT+2)
    int32_t previous_poll = 0;   // PollNotAfter: the poll of the line before
};

// Reads a script a line at a time (a UTF-8 byte-order mark at its start is
// skipped), and the ROM set of a recording's header. False, with what is
// wrong, for a file that cannot be read or is larger than
// LARGEST_KEY_SCRIPT, an unknown key name, a bad poll number or
// a poll number not after the one of the line before, or a last line that
// would hold a poll for ever: one that holds the keys of a hot key acted on
// when released (key_map's, as the poll reads them), without the quit key.
bool read_key_script(const std::string& path, KeyScript& script, KeyScriptError& error);

// The same with the tools' message in ERROR: "FILE: what is wrong" or
// "FILE:LINE: what is wrong".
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

}  // namespace torvex
