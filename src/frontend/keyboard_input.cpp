#include "frontend/keyboard_input.hpp"

#include <allegro.h>

#include <array>
#include <atomic>
#include <iterator>
#include <utility>

#include "emulator/screenshot.hpp"
#include "emulator/snapshot.hpp"
#include "emulator/stop_signals.hpp"

namespace {

// The library numbers its keys by its own constants: the scan codes the
// poll reads, each with its key.
constexpr std::pair<uint8_t, int> SCAN_CODE_KEYS[] = {
    {SCAN_ESC, KEY_ESC},   {SCAN_1, KEY_1},     {SCAN_2, KEY_2},         {SCAN_3, KEY_3},
    {SCAN_4, KEY_4},       {SCAN_R, KEY_R},     {SCAN_T, KEY_T},         {SCAN_P, KEY_P},
    {SCAN_S, KEY_S},       {SCAN_F1, KEY_F1},   {SCAN_F2, KEY_F2},       {SCAN_F3, KEY_F3},
    {SCAN_F4, KEY_F4},     {SCAN_F5, KEY_F5},   {SCAN_F6, KEY_F6},       {SCAN_UP, KEY_UP},
    {SCAN_LEFT, KEY_LEFT}, {SCAN_RIGHT, KEY_RIGHT}, {SCAN_DOWN, KEY_DOWN}, {SCAN_KEYPAD_MINUS, KEY_MINUS_PAD},
    {SCAN_KEYPAD_PLUS, KEY_PLUS_PAD},
};

// Can mark an absent key because the library's own key constants start at 1.
constexpr int NO_KEY = 0;

// Every key of the machine has its key here, and nothing else is here.
constexpr bool pairs_every_machine_key() {
    if (std::size(SCAN_CODE_KEYS) != std::size(MACHINE_KEYS)) return false;
    for (const MachineKey& machine_key : MACHINE_KEYS) {
        bool found = false;
        for (const auto& [scan_code, key_constant] : SCAN_CODE_KEYS) found = found || scan_code == machine_key.scan_code;
        if (!found) return false;
    }
    return true;
}
static_assert(pairs_every_machine_key());

constexpr std::array<int, 256> key_table() {
    std::array<int, 256> table{};
    table.fill(NO_KEY);
    for (const auto& [scan_code, key_constant] : SCAN_CODE_KEYS) table[scan_code] = key_constant;
    return table;
}

constexpr std::array<int, 256> KEY_OF_SCAN_CODE = key_table();

// Set from the library's window thread, read by the poll.
std::atomic<bool> close_requested{false};

// Nothing here sets the flag back, so one request holds for every later poll.
void request_close() { close_requested = true; }

// Once a signal asks the run to end, every key reads released, so that a
// poll waiting for a key's release ends too.
bool key_down(uint8_t scan_code) {
    if (stop_signal() != 0) return false;
    if (scan_code == SCAN_ESC && close_requested) return true;
    const int k = KEY_OF_SCAN_CODE[scan_code];
    return k != NO_KEY && key[k] != 0;
}

bool alt_held() { return (key_shifts & KB_ALT_FLAG) != 0; }

bool ctrl_held() { return (key_shifts & KB_CTRL_FLAG) != 0; }

// Without a joystick the library reports everything released.
JoystickState poll_first_joystick() {
    poll_joystick();
    // The tests run from the outside in, so a stick is looked at only when the joystick has one. A
    // stick with a single axis counts as no joystick, since four directions need two.
    if (num_joysticks == 0 || joy[0].num_sticks == 0 || joy[0].stick[0].num_axis < 2) return {};
    const JOYSTICK_INFO& j = joy[0];
    // The fields are filled by position. d1 and d2 are an axis's two digital directions: left and
    // right on the first axis, up and down on the second. A button the joystick lacks reads as
    // released.
    return {j.stick[0].axis[0].d1 != 0, j.stick[0].axis[0].d2 != 0, j.stick[0].axis[1].d1 != 0,
            j.stick[0].axis[1].d2 != 0, j.num_buttons > 0 && j.button[0].b != 0, j.num_buttons > 1 && j.button[1].b != 0};
}

// Lets the library's threads, the timer among them, run while a key is held.
void wait_a_moment() { rest(1); }

}  // namespace

const InputPollIo keyboard_input{key_down,      alt_held,            ctrl_held,           poll_first_joystick,
                                 wait_a_moment, quick_snapshot_save, quick_snapshot_load, take_screenshot};

void install_close_button() { set_close_button_callback(request_close); }

bool poll_keyboard_input() { return poll_input(keyboard_input); }
