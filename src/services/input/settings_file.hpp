// The settings file of the keys: which key serves each of the board's inputs
// and each hot key, and which input of a joystick each of the board's
// inputs. One entry a line, `entry = KEY`, `entry = HELD+KEY` or
// `entry = JOYSTICK_INPUT`, by the names of the key scripts (keys.hpp, with
// ALT and CTRL, joysticks.hpp) and the keyboard's other keys
// (keyboard_keys.hpp), in any case; blanks around the
// words, '#' starts a comment. A line that cannot be used is reported with
// the file and its number and changes nothing; the entries it does not name
// keep their keys. A key serves one entry: the one of the last line that
// gives it; an entry whose key a later line gives another (by default or by
// a line of its own) is left without one, and that is reported at the line.
// Three entries say how the window starts instead: `scale = 1`-`4` or
// `auto`, `speed = refresh`, `board` or `max`, and `fullscreen = yes` or
// `no` (`fullscreen` given a key is the full-screen key's entry); the
// command line's options win over them.
// A joystick's input serves one of the board's inputs, the one of the last
// line that gives it (joystick_map.hpp), the entries of the second set of
// controls (left2, right2, up2, down2, button1_2, button2_2) among them;
// the board's inputs keep their keys besides.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "services/input/key_map.hpp"
#include "services/session/command_line.hpp"

namespace torvex {

// What is wrong with a line, if anything, and the word at fault: a value
// of the window's start that is none of its values, a joystick's input
// given to a hot key, a key to the second set of controls.
enum class SettingsFault {
    None, NoEquals, UnknownEntry, NoKey, UnknownKey, BadValue, JoystickForHotKey, KeyForSecondControls
};

struct SettingsLineReading {
    SettingsFault fault = SettingsFault::None;
    std::string_view word;              // the entry, or the key name, at fault
    std::optional<MappedInput> input;  // the entry given its key, for a good line that gives a key
    WindowStart start;                  // what a good line of the window's start gives
};

// A file larger than this is not read at all.
constexpr std::size_t LARGEST_SETTINGS_FILE = 65536;

// Applies one line (without its '\n') to key_map, another entry of its key
// or not, or to joystick_map; a line of the window's start changes no key.
SettingsLineReading apply_settings_line(std::string_view line);

// Where the settings are read from without -config: $XDG_CONFIG_HOME, or
// $HOME/.config when that is unset, empty or not absolute, then
// torvex/torvex.conf; empty when there is neither.
std::string default_settings_path(const char* xdg_config_home, const char* home);

// Reads the file into key_map and joystick_map, reporting each line that
// cannot be used on `reports`, and each entry a line left without its key,
// and a file that cannot be read, or one too large, then with both maps
// left as they were. A missing file is reported only when named by the user.
// Returns what the file says of the window's start, the last line of each
// entry winning.
WindowStart read_settings_file(const std::string& path, bool named_by_user, std::FILE* reports);

}  // namespace torvex
