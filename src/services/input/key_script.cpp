#include "services/input/key_script.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "common/excerpt.hpp"
#include "common/whole_number.hpp"
#include "services/input/joysticks.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"

namespace torvex {

namespace {

constexpr int8_t NO_JOYSTICK = -1;

// A name of the script: a key by its scan code (Alt and Ctrl are the
// modifiers), or an input of a joystick.
struct ScriptName {
    std::string_view name;
    uint8_t scan_code = NO_SCAN_CODE;
    int8_t joystick = NO_JOYSTICK;
    uint8_t input = 0;
};

constexpr std::size_t NAME_COUNT = std::size(MACHINE_KEYS) + std::size(KEYBOARD_KEYS) + std::size(JOYSTICK_NAMES);
static_assert(NAME_COUNT <= sizeof(ScriptNames::words) * 8, "a step holds a bit per name");

// The machine's keys, the keyboard's, then the joysticks': name i is bit i.
constexpr std::array<ScriptName, NAME_COUNT> script_names() {
    std::array<ScriptName, NAME_COUNT> names{};
    std::size_t n = 0;
    for (const MachineKey& k : MACHINE_KEYS) names[n++] = {k.name, k.scan_code};
    for (const KeyboardKey& k : KEYBOARD_KEYS) names[n++] = {k.name, k.scan_code};
    for (const JoystickName& j : JOYSTICK_NAMES) {
        names[n++] = {j.name, NO_SCAN_CODE, static_cast<int8_t>(j.joystick), j.input};
    }
    return names;
}

// The names of the one joystick older scripts knew, which served the second
// set of controls: the second joystick's now, as its default does.
struct OlderName {
    std::string_view name, now;
};

constexpr OlderName OLDER_JOYSTICK_NAMES[] = {
    {"JOY_LEFT", "JOY2_LEFT"}, {"JOY_RIGHT", "JOY2_RIGHT"}, {"JOY_UP", "JOY2_UP"},
    {"JOY_DOWN", "JOY2_DOWN"}, {"JOY_B1", "JOY2_B1"},       {"JOY_B2", "JOY2_B2"},
};

constexpr std::array<ScriptName, NAME_COUNT> NAMES = script_names();

bool name_held(const HeldKeys& held, const ScriptName& name) {
    return name.joystick != NO_JOYSTICK ? held.joysticks[name.joystick].test(name.input)
                                        : key_held(held, name.scan_code);
}

void hold_key(HeldKeys& held, uint8_t scan_code) {
    if (scan_code == SCAN_ALT) {
        held.alt = true;
    } else if (scan_code == SCAN_CTRL) {
        held.ctrl = true;
    } else {
        held.scan_codes.set(scan_code);
    }
}

void hold(HeldKeys& held, const ScriptName& name) {
    if (name.joystick != NO_JOYSTICK) {
        held.joysticks[name.joystick].set(name.input);
    } else {
        hold_key(held, name.scan_code);
    }
}

std::optional<std::size_t> name_index(std::string_view name) {
    for (const OlderName& older : OLDER_JOYSTICK_NAMES) {
        if (older.name == name) name = older.now;
    }
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if (NAMES[i].name == name) return i;
    }
    return std::nullopt;
}

std::string_view key_name(uint8_t scan_code) {
    for (const ScriptName& n : NAMES) {
        if (n.joystick == NO_JOYSTICK && n.scan_code == scan_code) return n.name;
    }
    return {};
}

// The hot keys the input poll acts on once released, waiting for the
// release meanwhile (the key script test holds this list to the poll).
constexpr MappedInput RELEASE_WAITING_INPUTS[] = {MappedInput::Pause,     MappedInput::Background,
                                                  MappedInput::StateSave, MappedInput::StateLoad,
                                                  MappedInput::SlotDown,  MappedInput::SlotUp,
                                                  MappedInput::Debug,     MappedInput::Advance,
                                                  MappedInput::FullScreen, MappedInput::Video};

// The keys of the first hot key that HELD would hold a poll on for ever,
// as a settings file writes them (P, ALT+2); empty for none. A poll that
// holds the quit key ends before it waits, and so does a wait.
std::string waiting_keys(const HeldKeys& held) {
    if (holds_chord(held, key_map[index_of(MappedInput::Quit)])) return {};
    for (MappedInput input : RELEASE_WAITING_INPUTS) {
        const KeyChord& chord = key_map[index_of(input)];
        if (holds_chord(held, chord)) return chord_text(chord);
    }
    return {};
}

constexpr std::string_view BLANKS = " \t\r\v\f";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Takes the next word off the front of REST; empty when none is left.
std::string_view next_word(std::string_view& rest) {
    rest.remove_prefix(std::min(rest.find_first_not_of(BLANKS), rest.size()));
    const std::string_view word = rest.substr(0, rest.find_first_of(BLANKS));
    rest.remove_prefix(word.size());
    return word;
}

// Takes a script's lines, one by one, into its steps.
class LineReader {
public:
    LineReader(KeyScript& script, KeyScriptError& error) : script_(script), error_(error) {}

    // False, with the error, for a bad line.
    bool take(std::string_view line) {
        ++number_;
        if (number_ == 1 && line.starts_with(BYTE_ORDER_MARK)) line.remove_prefix(BYTE_ORDER_MARK.size());
        if (number_ <= 2) read_header(line);
        std::string_view rest = line.substr(0, line.find('#'));
        const std::string_view first = next_word(rest);
        if (first.empty()) return true;
        const auto poll = parse_whole_number(first, int32_t{1}, std::numeric_limits<int32_t>::max());
        if (!poll) return refuse(KeyScriptFault::BadPoll, number_, first);
        if (!script_.steps.empty() && *poll <= script_.steps.back().poll) {
            error_.previous_poll = script_.steps.back().poll;
            return refuse(KeyScriptFault::PollNotAfter, number_, first);
        }
        ScriptStep step{*poll, {}};
        for (std::string_view word = next_word(rest); !word.empty(); word = next_word(rest)) {
            const auto name = name_index(word);
            if (!name) return refuse(KeyScriptFault::UnknownKey, number_, word);
            step.names.hold(*name);
        }
        script_.steps.push_back(step);
        last_step_line_ = number_;
        return true;
    }

    // The last line holds its keys for ever: a key the poll waits to see
    // released would stop the run there. False, with the error, for that.
    bool finish() {
        if (script_.steps.empty()) return true;
        const std::string keys = waiting_keys(held_keys(script_.steps.back().names));
        return keys.empty() || refuse(KeyScriptFault::LastLineWaits, last_step_line_, keys);
    }

private:
    // The first line names a recording, the second its ROM set.
    void read_header(std::string_view line) {
        line = line.substr(0, line.find_last_not_of(BLANKS) + 1);
        if (number_ == 1) {
            recording_ = line == RECORDING_FIRST_LINE;
            return;
        }
        const std::string_view prefix = RECORDING_ROM_SET_LINE;
        if (!recording_ || !line.starts_with(prefix)) return;
        const std::string_view digits = line.substr(prefix.size());
        uint32_t crc = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), crc, 16);
        if (digits.size() == 8 && failure == std::errc{} && end == digits.data() + digits.size()) {
            script_.rom_set_crc = crc;
        }
    }

    bool refuse(KeyScriptFault fault, long line, std::string_view word) {
        error_.fault = fault;
        error_.line = line;
        error_.word = excerpt(word);
        return false;
    }

    KeyScript& script_;
    KeyScriptError& error_;
    long number_ = 0;
    long last_step_line_ = 0;
    bool recording_ = false;
};

enum class FileEnd { Read, BadLine, TooLarge, Unreadable };

// Hands each line of FILE, without its '\n', to READER, until a bad one.
// It never reads more than a chunk past LARGEST_KEY_SCRIPT bytes, even of a
// file that grows while it is read.
FileEnd read_lines(std::FILE* file, LineReader& reader) {
    std::string line;
    char chunk[65536];
    std::uintmax_t size = 0;
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        size += n;
        if (size > LARGEST_KEY_SCRIPT) return FileEnd::TooLarge;
        std::string_view rest(chunk, n);
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            line.append(rest.substr(0, end));
            if (!reader.take(line)) return FileEnd::BadLine;
            line.clear();
        }
        line.append(rest);
    }
    if (std::ferror(file) != 0) return FileEnd::Unreadable;
    return line.empty() || reader.take(line) ? FileEnd::Read : FileEnd::BadLine;
}

bool refuse_file(KeyScriptFault fault, KeyScriptError& error) {
    error = KeyScriptError{};
    error.fault = fault;
    return false;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The tools' words for what is wrong.
std::string tool_text(const KeyScriptError& error) {
    switch (error.fault) {
        case KeyScriptFault::Unreadable: return "cannot be read";
        case KeyScriptFault::TooLarge:
            return "larger than " + std::to_string(LARGEST_KEY_SCRIPT >> 20) + " MB (" +
                   std::to_string(LARGEST_KEY_SCRIPT) + " bytes), the most a key script may be";
        case KeyScriptFault::BadPoll: return quoted(error.word) + " is not a poll number (1 or more)";
        case KeyScriptFault::PollNotAfter:
            return "poll " + error.word + " does not come after poll " + std::to_string(error.previous_poll);
        case KeyScriptFault::UnknownKey: return "unknown key " + quoted(error.word);
        case KeyScriptFault::LastLineWaits:
            return "the last line holds " + error.word +
                   ", which is acted on when released; release it on a line after";
        case KeyScriptFault::None: break;
    }
    return {};
}

}  // namespace

ScriptNames names_held(const HeldKeys& held) {
    ScriptNames names;
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if (name_held(held, NAMES[i])) names.hold(i);
    }
    return names;
}

HeldKeys held_keys(const ScriptNames& names) {
    HeldKeys held;
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if (names.holds(i)) hold(held, NAMES[i]);
    }
    return held;
}

std::string names_text(const ScriptNames& names) {
    std::string text;
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if (!names.holds(i)) continue;
        if (!text.empty()) text += ' ';
        text += NAMES[i].name;
    }
    return text;
}

HeldKeys chord_keys(const KeyChord& chord) {
    HeldKeys held;
    if (chord.held != NO_SCAN_CODE) hold_key(held, chord.held);
    hold_key(held, chord.key);
    return held;
}

std::string chord_text(const KeyChord& chord) {
    const std::string keys = chord.held == NO_SCAN_CODE ? "" : std::string(key_name(chord.held)) + "+";
    return keys + std::string(key_name(chord.key));
}

bool read_key_script(const std::string& path, KeyScript& script, KeyScriptError& error) {
    error = KeyScriptError{};
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(path, failure);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, failure) : 0;
    const bool readable = regular && !failure;
    if (readable && size > LARGEST_KEY_SCRIPT) return refuse_file(KeyScriptFault::TooLarge, error);
    std::FILE* file = readable ? std::fopen(path.c_str(), "rb") : nullptr;
    if (file == nullptr) return refuse_file(KeyScriptFault::Unreadable, error);
    LineReader reader(script, error);
    const FileEnd end = read_lines(file, reader);
    std::fclose(file);
    if (end == FileEnd::TooLarge) return refuse_file(KeyScriptFault::TooLarge, error);
    if (end == FileEnd::Unreadable) return refuse_file(KeyScriptFault::Unreadable, error);
    return end == FileEnd::Read && reader.finish();
}

bool read_key_script(const std::string& path, KeyScript& script, std::string& error) {
    KeyScriptError fault;
    if (read_key_script(path, script, fault)) return true;
    error = escaped(path);
    if (fault.fault != KeyScriptFault::Unreadable && fault.fault != KeyScriptFault::TooLarge) {
        error += ':';
        error += std::to_string(fault.line);
    }
    error += ": ";
    error += tool_text(fault);
    return false;
}

const HeldKeys& ScriptCursor::held_at(long poll) {
    const std::vector<ScriptStep>& steps = script_.steps;
    const std::size_t first = next_;
    while (next_ < steps.size() && steps[next_].poll <= poll) ++next_;
    if (next_ != first) held_ = held_keys(steps[next_ - 1].names);
    return held_;
}

}  // namespace torvex
