// The keys the input poll reads, by their scan codes of PC set 1, with the
// names the key scripts give them: the one list of the machine's keys, which
// the keyboard's edge, the key scripts and the soak read.
#pragma once

#include <cstdint>
#include <string_view>

namespace torvex {

constexpr uint8_t SCAN_ESC = 0x01;
constexpr uint8_t SCAN_1 = 0x02, SCAN_2 = 0x03, SCAN_3 = 0x04, SCAN_4 = 0x05;
constexpr uint8_t SCAN_R = 0x13, SCAN_T = 0x14, SCAN_P = 0x19, SCAN_S = 0x1F;
constexpr uint8_t SCAN_F1 = 0x3B, SCAN_F2 = 0x3C, SCAN_F3 = 0x3D, SCAN_F4 = 0x3E, SCAN_F5 = 0x3F, SCAN_F6 = 0x40;
constexpr uint8_t SCAN_F7 = 0x41, SCAN_F8 = 0x42, SCAN_F9 = 0x43, SCAN_F10 = 0x44, SCAN_F12 = 0x58;
constexpr uint8_t SCAN_BACKSPACE = 0x0E;
constexpr uint8_t SCAN_UP = 0x48, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D, SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_KEYPAD_MINUS = 0x4A, SCAN_KEYPAD_PLUS = 0x4E;

// A board key reaches the game through the input bytes (the switch key
// among them); a hot key acts on the emulator.
enum class KeyRole { Board, Hot };

struct MachineKey {
    std::string_view name;
    uint8_t scan_code;
    KeyRole role;
};

inline constexpr MachineKey MACHINE_KEYS[] = {
    {"ESC", SCAN_ESC, KeyRole::Hot},       {"PAD_PLUS", SCAN_KEYPAD_PLUS, KeyRole::Hot},
    {"PAD_MINUS", SCAN_KEYPAD_MINUS, KeyRole::Hot}, {"F1", SCAN_F1, KeyRole::Hot},
    {"F2", SCAN_F2, KeyRole::Hot},         {"F3", SCAN_F3, KeyRole::Hot},
    {"F4", SCAN_F4, KeyRole::Hot},         {"F5", SCAN_F5, KeyRole::Hot},
    {"F6", SCAN_F6, KeyRole::Hot},         {"T", SCAN_T, KeyRole::Board},
    {"P", SCAN_P, KeyRole::Hot},           {"R", SCAN_R, KeyRole::Hot},
    {"S", SCAN_S, KeyRole::Hot},           {"1", SCAN_1, KeyRole::Board},
    {"2", SCAN_2, KeyRole::Board},         {"3", SCAN_3, KeyRole::Board},
    {"4", SCAN_4, KeyRole::Board},         {"LEFT", SCAN_LEFT, KeyRole::Board},
    {"RIGHT", SCAN_RIGHT, KeyRole::Board}, {"UP", SCAN_UP, KeyRole::Board},
    {"DOWN", SCAN_DOWN, KeyRole::Board},   {"F7", SCAN_F7, KeyRole::Hot},
    {"F8", SCAN_F8, KeyRole::Hot},         {"F9", SCAN_F9, KeyRole::Hot},
    {"F10", SCAN_F10, KeyRole::Hot},       {"BACKSPACE", SCAN_BACKSPACE, KeyRole::Hot},
    {"F12", SCAN_F12, KeyRole::Hot},
};

}  // namespace torvex
