/*
 * Turns held joystick inputs into board inputs by way of a table that can change while the program
 * runs. For each held bit, the live map gives a target by joystick and input number, and the
 * target is resolved to the one bool of the board's input that it sets. The live map starts out
 * equal to the constant default, and a reset copies that default over it.
 */
#include "services/input/joystick_map.hpp"

namespace torvex {

namespace {

constexpr JoystickMap default_joystick_map() {
    JoystickMap map{};
    // Needed because a zeroed target is Key1, not None: without the fill, the six buttons left
    // unassigned on each joystick would press Key1.
    for (auto& inputs : map) inputs.fill(BoardTarget::None);
    map[0][STICK_LEFT] = BoardTarget::Left, map[0][STICK_RIGHT] = BoardTarget::Right;
    map[0][STICK_UP] = BoardTarget::Up, map[0][STICK_DOWN] = BoardTarget::Down;
    map[0][FIRST_BUTTON] = BoardTarget::Button1, map[0][FIRST_BUTTON + 1] = BoardTarget::Button2;
    map[1][STICK_LEFT] = BoardTarget::Left2, map[1][STICK_RIGHT] = BoardTarget::Right2;
    map[1][STICK_UP] = BoardTarget::Up2, map[1][STICK_DOWN] = BoardTarget::Down2;
    map[1][FIRST_BUTTON] = BoardTarget::Button1_2, map[1][FIRST_BUTTON + 1] = BoardTarget::Button2_2;
    return map;
}

// The bit of INPUT that TARGET is; none for None.
bool* served(BoardInput& input, BoardTarget target) {
    switch (target) {
        case BoardTarget::Key1: return &input.key1;
        case BoardTarget::Key2: return &input.key2;
        case BoardTarget::Key3: return &input.key3;
        case BoardTarget::Key4: return &input.key4;
        case BoardTarget::Left: return &input.controls_1.left;
        case BoardTarget::Right: return &input.controls_1.right;
        case BoardTarget::Up: return &input.controls_1.up;
        case BoardTarget::Down: return &input.controls_1.down;
        case BoardTarget::Button1: return &input.controls_1.button1;
        case BoardTarget::Button2: return &input.controls_1.button2;
        case BoardTarget::Switch: return &input.switch_down;
        case BoardTarget::Left2: return &input.controls_2.left;
        case BoardTarget::Right2: return &input.controls_2.right;
        case BoardTarget::Up2: return &input.controls_2.up;
        case BoardTarget::Down2: return &input.controls_2.down;
        case BoardTarget::Button1_2: return &input.controls_2.button1;
        case BoardTarget::Button2_2: return &input.controls_2.button2;
        case BoardTarget::None: break;
    }
    return nullptr;
}

}  // namespace

const JoystickMap DEFAULT_JOYSTICK_MAP = default_joystick_map();

// Built by the constexpr function, so the map is complete before any run-time initialiser could
// read it.
JoystickMap joystick_map = default_joystick_map();

void joystick_map_reset() { joystick_map = DEFAULT_JOYSTICK_MAP; }

void add_joystick_input(const std::array<JoystickHeld, JOYSTICKS>& joysticks, BoardInput& input) {
    for (std::size_t j = 0; j < JOYSTICKS; ++j) {
        if (joysticks[j].none()) continue;
        for (std::size_t i = 0; i < JOYSTICK_INPUTS; ++i) {
            bool* bit = served(input, joystick_map[j][i]);
            // Bits are set here and not cleared, so what INPUT already holds stays and several
            // inputs can share a target. With the default map, bit 4 of joystick 0 sets
            // controls_1.button1.
            if (bit != nullptr && joysticks[j].test(i)) *bit = true;
        }
    }
}

}  // namespace torvex
