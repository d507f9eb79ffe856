#include "tools/headless/key_script.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "common/whole_number.hpp"
#include "tools/common/excerpt.hpp"

namespace headless {
namespace {

// The names beyond the machine's keys: the modifiers and the joystick.
struct HeldName {
    std::string_view name;
    void (*hold)(HeldKeys&);
};

constexpr HeldName MODIFIER_AND_JOYSTICK_NAMES[] = {
    {"ALT", [](HeldKeys& h) { h.alt = true; }},
    {"CTRL", [](HeldKeys& h) { h.ctrl = true; }},
    {"JOY_LEFT", [](HeldKeys& h) { h.joystick.left = true; }},
    {"JOY_RIGHT", [](HeldKeys& h) { h.joystick.right = true; }},
    {"JOY_UP", [](HeldKeys& h) { h.joystick.up = true; }},
    {"JOY_DOWN", [](HeldKeys& h) { h.joystick.down = true; }},
    {"JOY_B1", [](HeldKeys& h) { h.joystick.button1 = true; }},
    {"JOY_B2", [](HeldKeys& h) { h.joystick.button2 = true; }},
};

// The script's names are the machine's keys, then the modifiers and the
// joystick; a step holds name i when its bit i is set.
constexpr std::size_t MACHINE_KEY_COUNT = std::size(MACHINE_KEYS);
constexpr std::size_t NAME_COUNT = MACHINE_KEY_COUNT + std::size(MODIFIER_AND_JOYSTICK_NAMES);
static_assert(NAME_COUNT <= 64, "a step holds its names in 64 bits");

std::string_view name_of(std::size_t i) {
    return i < MACHINE_KEY_COUNT ? MACHINE_KEYS[i].name : MODIFIER_AND_JOYSTICK_NAMES[i - MACHINE_KEY_COUNT].name;
}

void hold(std::size_t i, HeldKeys& held) {
    if (i < MACHINE_KEY_COUNT) {
        held.scan_codes.set(MACHINE_KEYS[i].scan_code);
    } else {
        MODIFIER_AND_JOYSTICK_NAMES[i - MACHINE_KEY_COUNT].hold(held);
    }
}

std::optional<uint64_t> name_bit(std::string_view name) {
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if (name_of(i) == name) return uint64_t{1} << i;
    }
    return std::nullopt;
}

HeldKeys held_keys(uint64_t names) {
    HeldKeys held;
    for (std::size_t i = 0; i < NAME_COUNT; ++i) {
        if ((names >> i & 1) != 0) hold(i, held);
    }
    return held;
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

// A word of the script in a message, cut and escaped as excerpt does.
std::string quoted(std::string_view word) {
    std::string text = "'";
    text += tools::excerpt(word);
    text += '\'';
    return text;
}

// Takes a script's lines, one by one, into its steps.
class LineReader {
public:
    LineReader(const std::string& path, KeyScript& script, std::string& error)
        : path_(path), script_(script), error_(error) {}

    // False, with the error, for a bad line.
    bool take(std::string_view line) {
        ++number_;
        if (number_ == 1 && line.starts_with(BYTE_ORDER_MARK)) line.remove_prefix(BYTE_ORDER_MARK.size());
        std::string_view rest = line.substr(0, line.find('#'));
        const std::string_view first = next_word(rest);
        if (first.empty()) return true;
        const auto poll = parse_whole_number(first, int32_t{1}, std::numeric_limits<int32_t>::max());
        if (!poll) return refuse(number_, quoted(first) + " is not a poll number (1 or more)");
        if (!script_.steps.empty() && *poll <= script_.steps.back().poll) {
            return refuse(number_, "poll " + tools::excerpt(first) + " does not come after poll " +
                                       std::to_string(script_.steps.back().poll));
        }
        ScriptStep step{*poll, 0};
        for (std::string_view word = next_word(rest); !word.empty(); word = next_word(rest)) {
            const auto bit = name_bit(word);
            if (!bit) return refuse(number_, "unknown key " + quoted(word));
            step.names |= *bit;
        }
        script_.steps.push_back(step);
        last_step_line_ = number_;
        return true;
    }

    // The last line holds its keys for ever: a key the poll waits to see
    // released would stop the run there. False, with the error, for that.
    bool finish() {
        if (script_.steps.empty()) return true;
        const HeldKeys last = held_keys(script_.steps.back().names);
        if (!last.scan_codes.test(SCAN_P) && !(last.alt && last.scan_codes.test(SCAN_2))) return true;
        return refuse(last_step_line_,
                      "the last line holds a key that is acted on when released (P, or ALT with 2); release it on a "
                      "line after");
    }

private:
    bool refuse(long line, const std::string& what) {
        error_ = path_ + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    const std::string& path_;
    KeyScript& script_;
    std::string& error_;
    long number_ = 0;
    long last_step_line_ = 0;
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

std::string unreadable(const std::string& path) { return path + ": cannot be read"; }

std::string too_large(const std::string& path) {
    return path + ": larger than " + std::to_string(LARGEST_KEY_SCRIPT >> 20) + " MB (" +
           std::to_string(LARGEST_KEY_SCRIPT) + " bytes), the most a key script may be";
}

}  // namespace

bool read_key_script(const std::string& path, KeyScript& script, std::string& error) {
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(path, failure);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, failure) : 0;
    const bool readable = regular && !failure;
    if (readable && size > LARGEST_KEY_SCRIPT) {
        error = too_large(path);
        return false;
    }
    std::FILE* file = readable ? std::fopen(path.c_str(), "rb") : nullptr;
    if (file == nullptr) {
        error = unreadable(path);
        return false;
    }
    LineReader reader(path, script, error);
    const FileEnd end = read_lines(file, reader);
    std::fclose(file);
    if (end == FileEnd::TooLarge) error = too_large(path);
    if (end == FileEnd::Unreadable) error = unreadable(path);
    return end == FileEnd::Read && reader.finish();
}

const HeldKeys& ScriptCursor::held_at(long poll) {
    const std::vector<ScriptStep>& steps = script_.steps;
    const std::size_t first = next_;
    while (next_ < steps.size() && steps[next_].poll <= poll) ++next_;
    if (next_ != first) held_ = held_keys(steps[next_ - 1].names);
    return held_;
}

}  // namespace headless
