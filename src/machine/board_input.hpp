// The board's inputs as values: what its keys, its joystick and its switch
// hold at one moment.
#pragma once

namespace torvex {

// Four directions and two buttons: what one control byte carries.
struct BoardControls {
    bool left = false, right = false, up = false, down = false, button1 = false, button2 = false;

    bool operator==(const BoardControls&) const = default;
};

// What the board's inputs hold in one poll: its four keys, the controls of
// both control bytes and the switch.
struct BoardInput {
    bool key1 = false, key2 = false, key3 = false, key4 = false;
    BoardControls controls_1, controls_2;
    bool switch_down = false;

    bool operator==(const BoardInput&) const = default;
};

}  // namespace torvex
