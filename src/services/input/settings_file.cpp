/*
 * Turns the text of a settings file into changes of key_map and joystick_map, and into the
 * WindowStart it returns. The file is read whole before a line is applied, so a file that is
 * refused leaves both maps alone. Each line then goes through apply_settings_line, which writes a
 * good line into its map at once and names the entry that took a key, so that the reader can note
 * the line's number. Only after the last line does give_each_key_once settle which entry keeps a
 * key that several hold. The readings point into the text they were made from, so that text must
 * outlive them.
 */
#include "services/input/settings_file.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/regular_file.hpp"
#include "services/input/joystick_map.hpp"
#include "services/input/joysticks.hpp"
#include "services/input/key_map.hpp"
#include "services/input/key_script.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"

namespace torvex {

namespace {

struct SettingsEntry {
    std::string_view name;
    MappedInput input;
};

// The order is free, since lookups compare names or inputs. The names must stay string literals,
// because entry_name passes their characters on as C strings.
constexpr SettingsEntry ENTRIES[] = {
    {"key1", MappedInput::Key1},       {"key2", MappedInput::Key2},
    {"key3", MappedInput::Key3},       {"key4", MappedInput::Key4},
    {"left", MappedInput::Left},       {"right", MappedInput::Right},
    {"up", MappedInput::Up},           {"down", MappedInput::Down},
    {"button1", MappedInput::Button1}, {"button2", MappedInput::Button2},
    {"switch", MappedInput::Switch},   {"quit", MappedInput::Quit},
    {"faster", MappedInput::Faster},   {"slower", MappedInput::Slower},
    {"skip1", MappedInput::Skip1},     {"skip3", MappedInput::Skip3},
    {"skip5", MappedInput::Skip5},     {"skip9", MappedInput::Skip9},
    {"pause", MappedInput::Pause},     {"reset", MappedInput::Reset},
    {"background", MappedInput::Background}, {"save", MappedInput::Save},
    {"load", MappedInput::Load},       {"screenshot", MappedInput::Screenshot},
    {"statesave", MappedInput::StateSave}, {"stateload", MappedInput::StateLoad},
    {"slotdown", MappedInput::SlotDown}, {"slotup", MappedInput::SlotUp},
    {"rewind", MappedInput::Rewind},    {"fastforward", MappedInput::FastForward},
    {"advance", MappedInput::Advance},  {"fullscreen", MappedInput::FullScreen},
    {"video", MappedInput::Video},     {"debug", MappedInput::Debug},
};

// As many entries as there are inputs, and none repeated, leaves no input without a name.
constexpr bool names_every_input_once() {
    if (std::size(ENTRIES) != MAPPED_INPUT_COUNT) return false;
    bool named[MAPPED_INPUT_COUNT] = {};
    for (const SettingsEntry& e : ENTRIES) {
        if (named[index_of(e.input)]) return false;
        named[index_of(e.input)] = true;
    }
    return true;
}
static_assert(names_every_input_once());

// No '\n', at which the reader already cuts; the '\r' lets lines ending in "\r\n" read like the
// others.
constexpr std::string_view BLANKS = " \t\r\v\f";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    // For a text of blanks alone the search gives npos, and remove_prefix may not go past the end;
    // the smaller of the two empties the view instead.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    const std::size_t last = text.find_last_not_of(BLANKS);
    // LAST is an index, hence the 1 added: "a b " has its last letter at 2 and keeps 3 characters.
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    // With both ends given, texts of different lengths are unequal, so F1 does not match F10.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 0x7F.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<MappedInput> entry_named(std::string_view name) {
    for (const SettingsEntry& e : ENTRIES) {
        if (same_name(e.name, name)) return e.input;
    }
    return std::nullopt;
}

const char* entry_name(std::size_t input) {
    for (const SettingsEntry& e : ENTRIES) {
        // Data() ends in a NUL here only because the name views a whole literal.
        if (index_of(e.input) == input) return e.name.data();
    }
    return "";
}

// The entries of the board's inputs that only a joystick serves.
struct JoystickEntry {
    std::string_view name;
    BoardTarget target;
};

// Kept out of ENTRIES because these inputs have no place in key_map: a joystick's input can be
// given to them, a key cannot.
constexpr JoystickEntry SECOND_CONTROLS[] = {
    {"left2", BoardTarget::Left2},         {"right2", BoardTarget::Right2},
    {"up2", BoardTarget::Up2},             {"down2", BoardTarget::Down2},
    {"button1_2", BoardTarget::Button1_2}, {"button2_2", BoardTarget::Button2_2},
};

std::optional<BoardTarget> second_controls_named(std::string_view name) {
    for (const JoystickEntry& e : SECOND_CONTROLS) {
        if (same_name(e.name, name)) return e.target;
    }
    return std::nullopt;
}

// The key map's board inputs come first, in the order of BoardTarget's.
static_assert(index_of(MappedInput::Key1) == static_cast<std::size_t>(BoardTarget::Key1) &&
              index_of(MappedInput::Switch) == static_cast<std::size_t>(BoardTarget::Switch) &&
              index_of(MappedInput::Button2) == static_cast<std::size_t>(BoardTarget::Button2));

// The board's input an entry names; none for a hot key or no entry.
std::optional<BoardTarget> board_target_named(std::string_view name) {
    const auto input = entry_named(name);
    // The cast holds only while both enumerations number the inputs up to Switch alike, as
    // asserted above. A hot key lies beyond Switch and falls through to the second controls, which
    // have no such name.
    if (input && index_of(*input) <= index_of(MappedInput::Switch)) return static_cast<BoardTarget>(index_of(*input));
    return second_controls_named(name);
}

std::optional<JoystickName> joystick_input_named(std::string_view name) {
    for (const JoystickName& j : JOYSTICK_NAMES) {
        if (same_name(j.name, name)) return j;
    }
    return std::nullopt;
}

std::optional<uint8_t> key_named(std::string_view name) {
    for (const MachineKey& k : MACHINE_KEYS) {
        if (same_name(k.name, name)) return k.scan_code;
    }
    for (const KeyboardKey& k : KEYBOARD_KEYS) {
        if (same_name(k.name, name)) return k.scan_code;
    }
    return std::nullopt;
}

// The full-screen entry takes these words where a key would be.
constexpr std::string_view FULL_SCREEN_YES = "yes", FULL_SCREEN_NO = "no";

// A line of the window's start: what it gives, or that its value is bad;
// nullopt for a line of a key.
std::optional<SettingsLineReading> start_line(std::string_view entry, std::string_view value) {
    SettingsLineReading reading;
    if (same_name(entry, "scale")) {
        reading.start.scale = window_scale_named(value);
        // The word reported is the entry, not the value that was refused.
        if (!reading.start.scale) return SettingsLineReading{SettingsFault::BadValue, entry, std::nullopt, {}};
    } else if (same_name(entry, "speed")) {
        reading.start.speed = speed_named(value);
        if (!reading.start.speed) return SettingsLineReading{SettingsFault::BadValue, entry, std::nullopt, {}};
    } else if (same_name(entry, "fullscreen") &&
               (same_name(value, FULL_SCREEN_YES) || same_name(value, FULL_SCREEN_NO))) {
        // Any other value of this entry reaches the nullopt below and is read as a key: F11 is
        // mapped, while a word that names nothing ends as UnknownKey.
        reading.start.full_screen = same_name(value, FULL_SCREEN_YES);
    } else {
        return std::nullopt;
    }
    return reading;
}

// The later line's values over the earlier's.
void take_start(WindowStart& start, const WindowStart& line) {
    if (line.scale) start.scale = line.scale;
    if (line.speed) start.speed = line.speed;
    if (line.full_screen) start.full_screen = line.full_screen;
}

enum class FileRead { Read, Missing, Unreadable, TooLarge };

// The whole file, or why not.
FileRead read_whole_file(const std::string& path, std::string& text) {
    std::error_code failure;
    // The overload with an error code does not throw. Only a path that leads to nothing counts as
    // missing; a status that fails for another reason goes on to the open, which decides.
    if (std::filesystem::status(path, failure).type() == std::filesystem::file_type::not_found) {
        return FileRead::Missing;
    }
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return FileRead::Unreadable;
    char chunk[4096];
    std::size_t n;
    // The size is tested before each read, so at most one chunk is taken beyond the limit, however
    // long the file. One of exactly 65536 bytes is still accepted; one byte more makes the text
    // larger than the limit.
    while (text.size() <= LARGEST_SETTINGS_FILE && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, n);
    }
    // A read of 0 bytes means the end or an error; the stream must be asked which before it is
    // closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return FileRead::Unreadable;
    return text.size() > LARGEST_SETTINGS_FILE ? FileRead::TooLarge : FileRead::Read;
}

// The line that gave each entry its key; 0 for the default key.
using GivenAt = std::array<long, MAPPED_INPUT_COUNT>;

// A key serves one entry, the one of the last line that gives it: every
// other entry it served, by default or by an earlier line, is left without
// a key, and told of at that line.
void give_each_key_once(const GivenAt& given_at, const std::string& shown_path, std::FILE* reports) {
    // Sharing is judged on this copy, as the lines left the map, since the loop below clears
    // entries of key_map itself.
    const KeyMap read = key_map;
    const auto share = [&](std::size_t a, std::size_t b) { return a != b && read[a] == read[b]; };
    const auto given_last = [&](std::size_t entry) {
        for (std::size_t other = 0; other < read.size(); ++other) {
            if (share(entry, other) && given_at[other] > given_at[entry]) return false;
        }
        return true;
    };
    // Told in the order of the lines that keep the keys.
    std::vector<std::size_t> keepers;
    for (std::size_t entry = 0; entry < read.size(); ++entry) {
        // A line number of 0 keeps an entry out, so two entries that share a key by default alone
        // are left as they are.
        if (given_at[entry] > 0 && given_last(entry)) keepers.push_back(entry);
    }
    // A line gives a key to one entry at most, so no two keepers have the same number and the
    // order is definite.
    std::sort(keepers.begin(), keepers.end(), [&](std::size_t a, std::size_t b) { return given_at[a] < given_at[b]; });
    for (const std::size_t keeper : keepers) {
        const std::string keys = chord_text(read[keeper]);
        for (std::size_t other = 0; other < read.size(); ++other) {
            if (!share(keeper, other)) continue;
            key_map[other] = KeyChord{};
            if (given_at[other] == 0) {
                std::fprintf(reports, TEXT_SETTINGS_DEFAULT_KEY_TAKEN, shown_path.c_str(), given_at[keeper],
                             keys.c_str(), entry_name(keeper), entry_name(other));
            } else {
                std::fprintf(reports, TEXT_SETTINGS_KEY_TAKEN, shown_path.c_str(), given_at[keeper], keys.c_str(),
                             entry_name(keeper), entry_name(other), given_at[other]);
            }
        }
    }
}

void report_line(const std::string& path, long number, const SettingsLineReading& reading, std::FILE* reports) {
    // Each fault needs a case that sets this, as fprintf cannot take a null format. The formats
    // all receive the path, the line number and the word, in that order.
    const char* format = nullptr;
    switch (reading.fault) {
        case SettingsFault::None: return;
        case SettingsFault::NoEquals: format = TEXT_SETTINGS_NO_EQUALS; break;
        case SettingsFault::UnknownEntry: format = TEXT_SETTINGS_UNKNOWN_ENTRY; break;
        case SettingsFault::NoKey: format = TEXT_SETTINGS_NO_KEY; break;
        case SettingsFault::UnknownKey: format = TEXT_SETTINGS_UNKNOWN_KEY; break;
        case SettingsFault::BadValue: format = TEXT_SETTINGS_BAD_VALUE; break;
        case SettingsFault::JoystickForHotKey: format = TEXT_SETTINGS_JOYSTICK_FOR_HOT_KEY; break;
        case SettingsFault::KeyForSecondControls: format = TEXT_SETTINGS_KEY_FOR_SECOND_CONTROLS; break;
    }
    std::fprintf(reports, format, escaped(path).c_str(), number, excerpt(reading.word).c_str());
}

SettingsLineReading refused(SettingsFault fault, std::string_view word) { return {fault, word, std::nullopt, {}}; }

}  // namespace

SettingsLineReading apply_settings_line(std::string_view line) {
    const std::string_view text = trimmed(line.substr(0, line.find('#')));
    if (text.empty()) return {};
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return refused(SettingsFault::NoEquals, text);
    const std::string_view entry = trimmed(text.substr(0, equals));
    const std::string_view value = trimmed(text.substr(equals + 1));
    // Must come before the lookups below: scale and speed are not in ENTRIES and would be refused
    // as unknown entries.
    if (auto start = start_line(entry, value)) return *start;
    if (const auto joystick = joystick_input_named(value)) {
        const auto target = board_target_named(entry);
        if (!target) {
            // A name found in ENTRIES that is no board input can only be a hot key.
            return refused(entry_named(entry) ? SettingsFault::JoystickForHotKey : SettingsFault::UnknownEntry, entry);
        }
        joystick_map[joystick->joystick][joystick->input] = *target;
        // No input is returned, so the entry's key keeps the line number it had.
        return {};
    }
    const auto input = entry_named(entry);
    if (!input) {
        return refused(second_controls_named(entry) ? SettingsFault::KeyForSecondControls : SettingsFault::UnknownEntry,
                       entry);
    }

    // No key name contains '+' (the keypad's is PAD_PLUS), so the first one separates the two. In
    // A+B+C the key would be "B+C", which is unknown.
    const std::size_t plus = value.find('+');
    const bool combination = plus != std::string_view::npos;
    const std::string_view held_name = combination ? trimmed(value.substr(0, plus)) : std::string_view{};
    const std::string_view key_name = combination ? trimmed(value.substr(plus + 1)) : value;
    if (key_name.empty() || (combination && held_name.empty())) return refused(SettingsFault::NoKey, entry);
    // A single key gets NO_SCAN_CODE as a present value, so that an empty optional means only a
    // held name not found.
    const auto held = combination ? key_named(held_name) : std::optional<uint8_t>{NO_SCAN_CODE};
    if (!held) return refused(SettingsFault::UnknownKey, held_name);
    const auto key = key_named(key_name);
    if (!key) return refused(SettingsFault::UnknownKey, key_name);
    // Reached only after both names are known, so a refused line leaves the old chord whole.
    key_map[index_of(*input)] = KeyChord{*held, *key};
    return {SettingsFault::None, {}, *input, {}};
}

std::string default_settings_path(const char* xdg_config_home, const char* home) {
    // A relative XDG_CONFIG_HOME is no folder for settings, as if unset.
    const bool xdg_given = xdg_config_home != nullptr && xdg_config_home[0] == '/';
    std::string folder;
    if (xdg_given) {
        folder = xdg_config_home;
    } else if (home != nullptr && *home != '\0') {
        // Unlike the other folder, this one is taken even when relative.
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/torvex/torvex.conf";
}

WindowStart read_settings_file(const std::string& path, bool named_by_user, std::FILE* reports) {
    const std::string shown_path = escaped(path);
    std::string text;
    switch (read_whole_file(path, text)) {
        case FileRead::Read: break;
        case FileRead::Missing:
            if (named_by_user) std::fprintf(reports, TEXT_SETTINGS_MISSING, shown_path.c_str());
            return {};
        case FileRead::Unreadable:
            std::fprintf(reports, TEXT_SETTINGS_UNREADABLE, shown_path.c_str());
            return {};
        case FileRead::TooLarge:
            std::fprintf(reports, TEXT_SETTINGS_TOO_LARGE, shown_path.c_str(), LARGEST_SETTINGS_FILE);
            return {};
    }
    std::string_view rest = text;
    // Left in place, the mark would become part of the first line's entry name, and that entry
    // would not be found.
    if (rest.starts_with(BYTE_ORDER_MARK)) rest.remove_prefix(BYTE_ORDER_MARK.size());
    GivenAt given_at{};
    WindowStart start;
    for (long number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const SettingsLineReading reading = apply_settings_line(rest.substr(0, end));
        // Takes the path as given, since report_line escapes it itself; shown_path would be
        // escaped twice.
        report_line(path, number, reading, reports);
        // A later line for the same entry replaces the number, just as its key replaced the
        // earlier one.
        if (reading.input) given_at[index_of(*reading.input)] = number;
        take_start(start, reading.start);
        // Skips the '\n' too, except after a last line without one: of "a\nb" the first step
        // removes 2 characters, the second only the 1 left.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // Has to wait for the last line, because a key shared halfway through the file may be given up
    // again further down.
    give_each_key_once(given_at, shown_path, reports);
    return start;
}

}  // namespace torvex
