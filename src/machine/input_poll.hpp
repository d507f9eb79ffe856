// The input poll at the end of every pass: the board's input bytes from the
// keyboard and the joystick, and the emulator's hot keys. The poll decides;
// reading the keys and the joystick and carrying out snapshots and
// screenshots are routines it is handed, so that tests drive it with a
// chosen key state.
#pragma once

#include <cstdint>

// Keys by their scan codes of PC set 1.
constexpr uint8_t SCAN_ESC = 0x01;
constexpr uint8_t SCAN_1 = 0x02, SCAN_2 = 0x03, SCAN_3 = 0x04, SCAN_4 = 0x05;
constexpr uint8_t SCAN_R = 0x13, SCAN_T = 0x14, SCAN_P = 0x19, SCAN_S = 0x1F;
constexpr uint8_t SCAN_F1 = 0x3B, SCAN_F2 = 0x3C, SCAN_F3 = 0x3D, SCAN_F4 = 0x3E, SCAN_F5 = 0x3F, SCAN_F6 = 0x40;
constexpr uint8_t SCAN_UP = 0x48, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D, SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_KEYPAD_MINUS = 0x4A, SCAN_KEYPAD_PLUS = 0x4E;

constexpr int32_t FRAME_SKIP_MAX = 10;
constexpr int32_t FRAME_SKIP_KEYPAD_MIN = 2;

struct JoystickState {
    bool left = false, right = false, up = false, down = false, button1 = false, button2 = false;
};

struct InputPollIo {
    bool (*key_down)(uint8_t scan_code);  // the key's state now: a wait for release asks again
    bool (*alt_held)();
    bool (*ctrl_held)();
    JoystickState (*poll_joystick)();
    void (*wait_a_moment)();  // between two looks at a key whose release is awaited
    void (*save_snapshot)();
    void (*load_snapshot)();
    void (*take_screenshot)();
};

// One poll; false when the quit key is down.
bool poll_input(const InputPollIo& io);
