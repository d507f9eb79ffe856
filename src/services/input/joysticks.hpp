// The PC's joysticks as the input poll reads them, up to two: four
// directions and the first eight buttons of each, with the names the
// settings file and the key scripts give them.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torvex {

constexpr std::size_t JOYSTICKS = 2;
constexpr std::size_t JOYSTICK_BUTTONS = 8;

// The inputs of one joystick, by number: the directions, then button 1 to 8.
constexpr std::size_t STICK_LEFT = 0, STICK_RIGHT = 1, STICK_UP = 2, STICK_DOWN = 3, FIRST_BUTTON = 4;
constexpr std::size_t JOYSTICK_INPUTS = FIRST_BUTTON + JOYSTICK_BUTTONS;

// What one joystick holds: a bit per input.
using JoystickHeld = std::bitset<JOYSTICK_INPUTS>;

struct JoystickName {
    std::string_view name;
    uint8_t joystick;  // 0 for the first
    uint8_t input;
};

inline constexpr JoystickName JOYSTICK_NAMES[] = {
    {"JOY1_LEFT", 0, STICK_LEFT},  {"JOY1_RIGHT", 0, STICK_RIGHT}, {"JOY1_UP", 0, STICK_UP},
    {"JOY1_DOWN", 0, STICK_DOWN},  {"JOY1_B1", 0, FIRST_BUTTON},   {"JOY1_B2", 0, FIRST_BUTTON + 1},
    {"JOY1_B3", 0, FIRST_BUTTON + 2}, {"JOY1_B4", 0, FIRST_BUTTON + 3}, {"JOY1_B5", 0, FIRST_BUTTON + 4},
    {"JOY1_B6", 0, FIRST_BUTTON + 5}, {"JOY1_B7", 0, FIRST_BUTTON + 6}, {"JOY1_B8", 0, FIRST_BUTTON + 7},
    {"JOY2_LEFT", 1, STICK_LEFT},  {"JOY2_RIGHT", 1, STICK_RIGHT}, {"JOY2_UP", 1, STICK_UP},
    {"JOY2_DOWN", 1, STICK_DOWN},  {"JOY2_B1", 1, FIRST_BUTTON},   {"JOY2_B2", 1, FIRST_BUTTON + 1},
    {"JOY2_B3", 1, FIRST_BUTTON + 2}, {"JOY2_B4", 1, FIRST_BUTTON + 3}, {"JOY2_B5", 1, FIRST_BUTTON + 4},
    {"JOY2_B6", 1, FIRST_BUTTON + 5}, {"JOY2_B7", 1, FIRST_BUTTON + 6}, {"JOY2_B8", 1, FIRST_BUTTON + 7},
};

}  // namespace torvex
