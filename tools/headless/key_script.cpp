#include "tools/headless/key_script.hpp"

#include <sstream>
#include <string_view>

#include "common/whole_number.hpp"
#include "tools/common/read_file.hpp"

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

bool hold_named(const std::string& name, HeldKeys& held) {
    for (const MachineKey& k : MACHINE_KEYS) {
        if (k.name == name) {
            held.scan_codes.set(k.scan_code);
            return true;
        }
    }
    for (const HeldName& k : MODIFIER_AND_JOYSTICK_NAMES) {
        if (k.name == name) {
            k.hold(held);
            return true;
        }
    }
    return false;
}

constexpr long MOST_POLLS = 0x7FFFFFFF;

const HeldKeys NOTHING_HELD{};

}  // namespace

bool read_key_script(const std::string& path, KeyScript& script, std::string& error) {
    std::string text;
    if (!read_whole_file(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int last_line = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        if (!(words >> word)) continue;
        const auto poll = parse_whole_number(word, 1L, MOST_POLLS);
        if (!poll) {
            error = where + "'" + word + "' is not a poll number (1 or more)";
            return false;
        }
        ScriptStep step{*poll, {}};
        if (!script.steps.empty() && step.poll <= script.steps.back().poll) {
            error = where + "poll " + word + " does not come after poll " + std::to_string(script.steps.back().poll);
            return false;
        }
        while (words >> word) {
            if (!hold_named(word, step.held)) {
                error = where + "unknown key '" + word + "'";
                return false;
            }
        }
        script.steps.push_back(step);
        last_line = number;
    }
    // The last line holds its keys for ever: a key the poll waits to see
    // released would stop the run there.
    if (!script.steps.empty()) {
        const HeldKeys& last = script.steps.back().held;
        if (last.scan_codes.test(SCAN_P) || (last.alt && last.scan_codes.test(SCAN_2))) {
            error = path + ":" + std::to_string(last_line) +
                    ": the last line holds a key that is acted on when released (P, or ALT with 2); release it on a line after";
            return false;
        }
    }
    return true;
}

const HeldKeys& held_at(const KeyScript& script, long poll) {
    const HeldKeys* held = &NOTHING_HELD;
    for (const ScriptStep& step : script.steps) {
        if (step.poll > poll) break;
        held = &step.held;
    }
    return *held;
}

}  // namespace headless
