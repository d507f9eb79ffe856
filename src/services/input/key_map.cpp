/*
 * Holds the built-in key for each mapped input and the live map that settings can change. A table
 * of input and chord pairs is spread at compile time into an array indexed by the input's
 * enumerator, and an assertion checks that no input was missed. The live map starts from the same
 * values, and a reset copies the constant back over it.
 */
#include "services/input/key_map.hpp"

#include <iterator>

#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"

namespace torvex {

namespace {

struct DefaultKey {
    MappedInput input;
    KeyChord chord;
};

// Rows may stand in any order, since each carries its input. In a chord the held key comes first:
// {SCAN_ALT, SCAN_2} is 2 pressed while Alt is down.
constexpr DefaultKey DEFAULT_KEYS[] = {
    {MappedInput::Key1, {NO_SCAN_CODE, SCAN_1}},
    {MappedInput::Key2, {NO_SCAN_CODE, SCAN_2}},
    {MappedInput::Key3, {NO_SCAN_CODE, SCAN_3}},
    {MappedInput::Key4, {NO_SCAN_CODE, SCAN_4}},
    {MappedInput::Left, {NO_SCAN_CODE, SCAN_LEFT}},
    {MappedInput::Right, {NO_SCAN_CODE, SCAN_RIGHT}},
    {MappedInput::Up, {NO_SCAN_CODE, SCAN_UP}},
    {MappedInput::Down, {NO_SCAN_CODE, SCAN_DOWN}},
    {MappedInput::Button1, {NO_SCAN_CODE, SCAN_ALT}},
    {MappedInput::Button2, {NO_SCAN_CODE, SCAN_CTRL}},
    {MappedInput::Switch, {NO_SCAN_CODE, SCAN_T}},
    {MappedInput::Quit, {NO_SCAN_CODE, SCAN_ESC}},
    {MappedInput::Faster, {NO_SCAN_CODE, SCAN_KEYPAD_PLUS}},
    {MappedInput::Slower, {NO_SCAN_CODE, SCAN_KEYPAD_MINUS}},
    {MappedInput::Skip1, {NO_SCAN_CODE, SCAN_F1}},
    {MappedInput::Skip3, {NO_SCAN_CODE, SCAN_F2}},
    {MappedInput::Skip5, {NO_SCAN_CODE, SCAN_F3}},
    {MappedInput::Skip9, {NO_SCAN_CODE, SCAN_F4}},
    {MappedInput::Pause, {NO_SCAN_CODE, SCAN_P}},
    {MappedInput::Reset, {NO_SCAN_CODE, SCAN_R}},
    {MappedInput::Background, {SCAN_ALT, SCAN_2}},
    {MappedInput::Save, {NO_SCAN_CODE, SCAN_F5}},
    {MappedInput::Load, {NO_SCAN_CODE, SCAN_F6}},
    {MappedInput::Screenshot, {NO_SCAN_CODE, SCAN_S}},
    {MappedInput::StateSave, {NO_SCAN_CODE, SCAN_F7}},
    {MappedInput::StateLoad, {NO_SCAN_CODE, SCAN_F8}},
    {MappedInput::SlotDown, {NO_SCAN_CODE, SCAN_F9}},
    {MappedInput::SlotUp, {NO_SCAN_CODE, SCAN_F10}},
    {MappedInput::Rewind, {NO_SCAN_CODE, SCAN_BACKSPACE}},
    {MappedInput::FastForward, {NO_SCAN_CODE, SCAN_TAB}},
    {MappedInput::Advance, {NO_SCAN_CODE, SCAN_N}},
    {MappedInput::FullScreen, {NO_SCAN_CODE, SCAN_F11}},
    {MappedInput::Video, {NO_SCAN_CODE, SCAN_V}},
    {MappedInput::Debug, {NO_SCAN_CODE, SCAN_F12}},
};

constexpr KeyMap default_key_map() {
    KeyMap map{};
    for (const DefaultKey& k : DEFAULT_KEYS) map[index_of(k.input)] = k.chord;
    return map;
}

// Looks only at `key`, since `held` is empty for a chord of one key. Together with the row count
// this also rules out a repeated input: a second row for Pause in place of another input's would
// leave that input's key at 0. Different inputs may still share a key, as Alt serves both Button1
// and Background's chord.
constexpr bool every_input_has_a_key(const KeyMap& map) {
    for (const KeyChord& chord : map) {
        if (chord.key == NO_SCAN_CODE) return false;
    }
    return true;
}
// Every input has its key, and only one.
static_assert(std::size(DEFAULT_KEYS) == MAPPED_INPUT_COUNT && every_input_has_a_key(default_key_map()));

}  // namespace

const KeyMap DEFAULT_KEY_MAP = default_key_map();

KeyMap key_map = default_key_map();

void key_map_reset() { key_map = DEFAULT_KEY_MAP; }

}  // namespace torvex
