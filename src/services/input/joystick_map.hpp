// Which of the board's inputs each input of the joysticks serves: at start,
// and after a reset, the first joystick's directions and buttons 1 and 2 the
// first set of controls, the second's the second set, the other buttons
// none; a settings file may change them. Several inputs may serve one of
// the board's; each serves one at most. The keys serve the board's inputs
// besides (key_map.hpp).
#pragma once

#include <array>
#include <cstdint>

#include "core/torvex.hpp"
#include "services/input/joysticks.hpp"

namespace torvex {

// The board's inputs: the first eleven in the order of the key map's
// (key_map.hpp), then the second set of controls, which only a joystick
// reaches.
enum class BoardTarget : uint8_t {
    Key1, Key2, Key3, Key4, Left, Right, Up, Down, Button1, Button2, Switch,
    Left2, Right2, Up2, Down2, Button1_2, Button2_2,
    None,
};

using JoystickMap = std::array<std::array<BoardTarget, JOYSTICK_INPUTS>, JOYSTICKS>;

extern const JoystickMap DEFAULT_JOYSTICK_MAP;

// What the input poll reads.
extern JoystickMap joystick_map;

// Puts the default inputs back.
void joystick_map_reset();

// Adds to INPUT each of the board's inputs that a held input of the
// joysticks serves.
void add_joystick_input(const std::array<JoystickHeld, JOYSTICKS>& joysticks, BoardInput& input);

}  // namespace torvex
