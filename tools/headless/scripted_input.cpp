#include "tools/headless/scripted_input.hpp"

#include "emulator/screenshot.hpp"
#include "emulator/snapshot.hpp"

namespace headless {
namespace {

KeyScript key_script;
long poll_number = 0;

const HeldKeys& held() { return held_at(key_script, poll_number); }

bool key_down(uint8_t scan_code) { return held().scan_codes.test(scan_code); }
bool alt_held() { return held().alt; }
bool ctrl_held() { return held().ctrl; }
JoystickState read_joystick() { return held().joystick; }
void next_poll_of_the_wait() { ++poll_number; }

const InputPollIo SCRIPTED_INPUT{key_down,           alt_held,           ctrl_held,      read_joystick,
                                 next_poll_of_the_wait, quick_snapshot_save, quick_snapshot_load, take_screenshot};

}  // namespace

void start_scripted_input(KeyScript script) {
    key_script = std::move(script);
    poll_number = 0;
}

bool poll_scripted_input() {
    ++poll_number;
    return poll_input(SCRIPTED_INPUT);
}

}  // namespace headless
