// Which keys the input poll reads for each of the board's inputs and each
// hot key: a key, or a key pressed while another is held (Alt with 2 for the
// background switch). At start, and after a reset, the keys of keys.hpp; a
// settings file may change them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvex {

enum class MappedInput : uint8_t {
    // The board's inputs.
    Key1, Key2, Key3, Key4, Left, Right, Up, Down, Button1, Button2, Switch,
    // The hot keys.
    Quit, Faster, Slower, Skip1, Skip3, Skip5, Skip9, Pause, Reset, Background, Save, Load, Screenshot,
    // The whole machine state and the rewind.
    StateSave, StateLoad, SlotDown, SlotUp, Rewind,
    // The pace of the passes, the window's size and the video.
    FastForward, Advance, FullScreen, Video,
    // The debugger's stop, when the debugger runs.
    Debug,
};

constexpr std::size_t MAPPED_INPUT_COUNT = static_cast<std::size_t>(MappedInput::Debug) + 1;

// Scan code 0 is no key.
constexpr uint8_t NO_SCAN_CODE = 0;

// Down while `key` is down and `held` is held too, or alone when held is
// NO_SCAN_CODE. A hot key that waits for a release waits for its key's.
struct KeyChord {
    uint8_t held = NO_SCAN_CODE;
    uint8_t key = NO_SCAN_CODE;

    bool operator==(const KeyChord&) const = default;
};

using KeyMap = std::array<KeyChord, MAPPED_INPUT_COUNT>;

extern const KeyMap DEFAULT_KEY_MAP;

// What the input poll reads.
extern KeyMap key_map;

// Puts the default keys back.
void key_map_reset();

constexpr std::size_t index_of(MappedInput input) { return static_cast<std::size_t>(input); }

}  // namespace torvex
