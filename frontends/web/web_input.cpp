#include "frontends/web/web_input.hpp"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "services/input/held_keys.hpp"
#include "services/input/sampled_input.hpp"

namespace web {
namespace {

using namespace torvex;

HeldKeys held;

HeldKeys page_keys_at(long) { return held; }

}  // namespace

void start_page_input() { start_sampled_input(KeySource{page_keys_at}); }

PollStep poll_page_input() { return poll_sampled_input(); }

}  // namespace web

// A key of PC set 1 (the program's scan codes) down or up.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_key(int scan_code, int down) {
    if (scan_code > 0 && scan_code < 256) web::held.scan_codes.set(static_cast<std::size_t>(scan_code), down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_modifiers(int alt, int ctrl) {
    web::held.alt = alt != 0;
    web::held.ctrl = ctrl != 0;
}

// Joystick J's inputs, a bit each: the four directions, then buttons 1 to 8.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_joystick(int joystick, uint32_t inputs) {
    if (joystick >= 0 && static_cast<std::size_t>(joystick) < torvex::JOYSTICKS) {
        web::held.joysticks[static_cast<std::size_t>(joystick)] = torvex::JoystickHeld(inputs);
    }
}

// Everything released: the page lost the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_release_all() { web::held = torvex::HeldKeys{}; }
