#include "tools/headless/key_script.hpp"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tools/common/read_file.hpp"

namespace headless {
namespace {

// How a key name changes what is held.
struct KeyName {
    std::string_view name;
    void (*hold)(HeldKeys&);
};

template <uint8_t SCAN_CODE>
void hold_scan_code(HeldKeys& held) {
    held.scan_codes.set(SCAN_CODE);
}

constexpr KeyName KEY_NAMES[] = {
    {"ESC", hold_scan_code<SCAN_ESC>},
    {"PAD_PLUS", hold_scan_code<SCAN_KEYPAD_PLUS>},
    {"PAD_MINUS", hold_scan_code<SCAN_KEYPAD_MINUS>},
    {"F1", hold_scan_code<SCAN_F1>},
    {"F2", hold_scan_code<SCAN_F2>},
    {"F3", hold_scan_code<SCAN_F3>},
    {"F4", hold_scan_code<SCAN_F4>},
    {"F5", hold_scan_code<SCAN_F5>},
    {"F6", hold_scan_code<SCAN_F6>},
    {"T", hold_scan_code<SCAN_T>},
    {"P", hold_scan_code<SCAN_P>},
    {"R", hold_scan_code<SCAN_R>},
    {"S", hold_scan_code<SCAN_S>},
    {"1", hold_scan_code<SCAN_1>},
    {"2", hold_scan_code<SCAN_2>},
    {"3", hold_scan_code<SCAN_3>},
    {"4", hold_scan_code<SCAN_4>},
    {"LEFT", hold_scan_code<SCAN_LEFT>},
    {"RIGHT", hold_scan_code<SCAN_RIGHT>},
    {"UP", hold_scan_code<SCAN_UP>},
    {"DOWN", hold_scan_code<SCAN_DOWN>},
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
    for (const KeyName& k : KEY_NAMES) {
        if (k.name == name) {
            k.hold(held);
            return true;
        }
    }
    return false;
}

bool parse_poll(const std::string& word, long& poll) {
    char* end = nullptr;
    errno = 0;
    poll = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && end != word.c_str() && errno != ERANGE && poll >= 1;
}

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
        ScriptStep step{};
        if (!parse_poll(word, step.poll)) {
            error = where + "'" + word + "' is not a poll number (1 or more)";
            return false;
        }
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
