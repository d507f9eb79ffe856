/*
 * Tells the input poll what the library's keyboard and joysticks hold now. While compiling, it
 * joins the program's key lists to the library's constants by name, giving a table from scan code
 * to library key, and the build stops if the two sides do not match. At run time each reading
 * walks that table, then adds the modifiers and the joysticks. start_keyboard_input chooses
 * between these live keys and played ones and hands the sampled poll its routines, so it comes
 * before poll_keyboard_input. The close button reaches the poll through an atomic flag, as its
 * callback runs on another thread.
 */
#include "frontends/window/keyboard_input.hpp"

#include <allegro.h>

#include <array>
#include <atomic>
#include <iterator>
#include <string_view>

#include "frontends/window/display.hpp"
#include "frontends/window/joystick_state.hpp"
#include "frontends/window/video_key.hpp"
#include "services/debugger/engine.hpp"
#include "services/input/key_playback.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "services/input/sampled_input.hpp"

namespace window {

using namespace torvex;

namespace {

// The library numbers its keys by its own constants: each key the poll may
// read, by its name, with its constant. Alt and Ctrl are read from the
// modifier flags instead.
struct NamedKey {
    std::string_view name;
    int key_constant;
};

constexpr NamedKey LIBRARY_KEYS[] = {
    {"ESC", KEY_ESC}, {"PAD_PLUS", KEY_PLUS_PAD}, {"PAD_MINUS", KEY_MINUS_PAD}, {"F1", KEY_F1}, {"F2", KEY_F2},
    {"F3", KEY_F3}, {"F4", KEY_F4}, {"F5", KEY_F5}, {"F6", KEY_F6}, {"T", KEY_T}, {"P", KEY_P}, {"R", KEY_R},
    {"S", KEY_S}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4}, {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT}, {"UP", KEY_UP}, {"DOWN", KEY_DOWN},
    {"A", KEY_A}, {"B", KEY_B}, {"C", KEY_C}, {"D", KEY_D}, {"E", KEY_E}, {"F", KEY_F}, {"G", KEY_G},
    {"H", KEY_H}, {"I", KEY_I}, {"J", KEY_J}, {"K", KEY_K}, {"L", KEY_L}, {"M", KEY_M}, {"N", KEY_N},
    {"O", KEY_O}, {"Q", KEY_Q}, {"U", KEY_U}, {"V", KEY_V}, {"W", KEY_W}, {"X", KEY_X}, {"Y", KEY_Y},
    {"Z", KEY_Z}, {"0", KEY_0}, {"5", KEY_5}, {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9},
    {"F7", KEY_F7}, {"F8", KEY_F8}, {"F9", KEY_F9}, {"F10", KEY_F10}, {"F11", KEY_F11}, {"F12", KEY_F12},
    {"SPACE", KEY_SPACE}, {"ENTER", KEY_ENTER}, {"TAB", KEY_TAB}, {"BACKSPACE", KEY_BACKSPACE},
    {"LSHIFT", KEY_LSHIFT}, {"RSHIFT", KEY_RSHIFT}, {"MINUS", KEY_MINUS}, {"EQUALS", KEY_EQUALS},
    {"LBRACKET", KEY_OPENBRACE}, {"RBRACKET", KEY_CLOSEBRACE}, {"SEMICOLON", KEY_SEMICOLON},
    {"QUOTE", KEY_QUOTE}, {"BACKQUOTE", KEY_TILDE}, {"BACKSLASH", KEY_BACKSLASH}, {"COMMA", KEY_COMMA},
    {"PERIOD", KEY_STOP}, {"SLASH", KEY_SLASH}, {"INSERT", KEY_INSERT}, {"DELETE", KEY_DEL},
    {"HOME", KEY_HOME}, {"END", KEY_END}, {"PGUP", KEY_PGUP}, {"PGDN", KEY_PGDN}, {"PAD_0", KEY_0_PAD},
    {"PAD_1", KEY_1_PAD}, {"PAD_2", KEY_2_PAD}, {"PAD_3", KEY_3_PAD}, {"PAD_4", KEY_4_PAD},
    {"PAD_5", KEY_5_PAD}, {"PAD_6", KEY_6_PAD}, {"PAD_7", KEY_7_PAD}, {"PAD_8", KEY_8_PAD},
    {"PAD_9", KEY_9_PAD}, {"PAD_PERIOD", KEY_DEL_PAD}, {"PAD_SLASH", KEY_SLASH_PAD},
    {"PAD_ASTERISK", KEY_ASTERISK}, {"PAD_ENTER", KEY_ENTER_PAD},
};

// The library numbers its keys from 1, so 0 is free to mark a scan code without one.
constexpr int NO_KEY = 0;

// A linear search, run while compiling. A name absent from the list gives NO_KEY, which the
// static_assert below turns into a build error unless the key is a modifier.
constexpr int library_key(std::string_view name) {
    for (const NamedKey& k : LIBRARY_KEYS) {
        if (k.name == name) return k.key_constant;
    }
    return NO_KEY;
}

// The name is the link between the two numberings: the scan code listed as PERIOD gets KEY_STOP.
// Codes in neither list stay NO_KEY, and the reading skips them.
constexpr std::array<int, 256> key_table() {
    std::array<int, 256> table{};
    table.fill(NO_KEY);
    for (const MachineKey& k : MACHINE_KEYS) table[k.scan_code] = library_key(k.name);
    for (const KeyboardKey& k : KEYBOARD_KEYS) table[k.scan_code] = library_key(k.name);
    return table;
}

constexpr std::array<int, 256> KEY_OF_SCAN_CODE = key_table();

// Every key of the machine and of the keyboard but the modifiers has its
// constant, and no other name is here.
constexpr bool pairs_every_named_key() {
    std::size_t named = 0;
    for (const MachineKey& k : MACHINE_KEYS) named += KEY_OF_SCAN_CODE[k.scan_code] != NO_KEY;
    for (const KeyboardKey& k : KEYBOARD_KEYS) {
        const bool modifier = k.scan_code == SCAN_ALT || k.scan_code == SCAN_CTRL;
        // Fails both ways: for a modifier that has a constant, and for another key that lacks one.
        if (modifier == (KEY_OF_SCAN_CODE[k.scan_code] != NO_KEY)) return false;
        named += !modifier;
    }
    // The 2 are Alt and Ctrl, which are not counted. A machine key without a constant leaves the
    // count short of the first sum; a row of LIBRARY_KEYS that neither list uses leaves it short
    // of the second.
    return named == std::size(MACHINE_KEYS) + std::size(KEYBOARD_KEYS) - 2 && named == std::size(LIBRARY_KEYS);
}
static_assert(pairs_every_named_key());

// Set from the library's window thread, read by the poll.
std::atomic<bool> close_requested{false};

// Nothing sets the flag back, so one click holds for the rest of the run.
void request_close() { close_requested = true; }

// The first two joysticks; one the library does not have holds nothing.
std::array<JoystickHeld, JOYSTICKS> poll_joysticks() {
    // The library refreshes joy[] only when asked, so this must come before the reads.
    poll_joystick();
    std::array<JoystickHeld, JOYSTICKS> held{};
    for (std::size_t j = 0; j < JOYSTICKS && static_cast<int>(j) < num_joysticks; ++j) held[j] = joystick_held(joy[j]);
    return held;
}

// What the keyboard and the joysticks hold now.
HeldKeys keyboard_keys() {
    HeldKeys held;
    for (std::size_t code = 0; code < KEY_OF_SCAN_CODE.size(); ++code) {
        if (KEY_OF_SCAN_CODE[code] != NO_KEY && key[KEY_OF_SCAN_CODE[code]] != 0) held.scan_codes.set(code);
    }
    held.alt = (key_shifts & KB_ALT_FLAG) != 0;
    held.ctrl = (key_shifts & KB_CTRL_FLAG) != 0;
    held.joysticks = poll_joysticks();
    return held;
}

HeldKeys keyboard_keys_at(long) { return keyboard_keys(); }

// Lets the library's threads, the timer among them, run while a key is held.
void wait_a_moment() { rest(1); }

bool close_asked() { return close_requested; }

// During playback the poll's keys are the played ones, so the real keyboard is read here for the
// player to be able to quit.
bool close_or_keyboard_asked() { return close_requested || keyboard_quits(keyboard_keys()); }

}  // namespace

void install_close_button() { set_close_button_callback(request_close); }

void start_keyboard_input(bool playback, bool debugger_on) {
    KeySource source = playback ? KeySource{played_keys, wait_a_moment, close_or_keyboard_asked}
                                : KeySource{keyboard_keys_at, wait_a_moment, close_asked};
    // Set only with the debugger on; otherwise the field stays as KeySource starts it.
    if (debugger_on) source.debug_key = debugger::stop_at_next_instruction;
    source.full_screen_key = toggle_full_screen;
    source.video_key = toggle_video;
    start_sampled_input(source);
}

bool quit_asked() { return close_or_keyboard_asked(); }

PollStep poll_keyboard_input() { return poll_sampled_input(); }
}  // namespace window
