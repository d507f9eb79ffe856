// The keys of a PC keyboard beyond the machine's own (keys.hpp), by the
// numbers the input poll reads, for a settings file to map the board's
// inputs and the hot keys to. The numbers are scan codes of PC set 1; a key
// the set reaches through its 0xE0 prefix has its second byte with bit 7
// set. The cursor keys already hold the plain codes that set 1 gives the
// keypad's 8, 4, 6 and 2, so those four take the cursor keys' own.
#pragma once

#include <cstdint>
#include <string_view>

namespace torvex {

// Alt and Ctrl are read as the modifiers, either one of each pair.
constexpr uint8_t SCAN_ALT = 0x38, SCAN_CTRL = 0x1D;
// The default keys of the hot keys that sit among the keyboard's.
constexpr uint8_t SCAN_TAB = 0x0F, SCAN_N = 0x31, SCAN_V = 0x2F, SCAN_F11 = 0x57;

struct KeyboardKey {
    std::string_view name;
    uint8_t scan_code;
};

inline constexpr KeyboardKey KEYBOARD_KEYS[] = {
    {"ALT", SCAN_ALT},       {"CTRL", SCAN_CTRL},     {"A", 0x1E},           {"B", 0x30},
    {"C", 0x2E},             {"D", 0x20},             {"E", 0x12},           {"F", 0x21},
    {"G", 0x22},             {"H", 0x23},             {"I", 0x17},           {"J", 0x24},
    {"K", 0x25},             {"L", 0x26},             {"M", 0x32},           {"N", SCAN_N},
    {"O", 0x18},             {"Q", 0x10},             {"U", 0x16},           {"V", SCAN_V},
    {"W", 0x11},             {"X", 0x2D},             {"Y", 0x15},           {"Z", 0x2C},
    {"0", 0x0B},             {"5", 0x06},             {"6", 0x07},           {"7", 0x08},
    {"8", 0x09},             {"9", 0x0A},             {"F11", SCAN_F11},
    {"SPACE", 0x39},         {"ENTER", 0x1C},         {"TAB", SCAN_TAB},
    {"LSHIFT", 0x2A},        {"RSHIFT", 0x36},        {"MINUS", 0x0C},       {"EQUALS", 0x0D},
    {"LBRACKET", 0x1A},      {"RBRACKET", 0x1B},      {"SEMICOLON", 0x27},   {"QUOTE", 0x28},
    {"BACKQUOTE", 0x29},     {"BACKSLASH", 0x2B},     {"COMMA", 0x33},       {"PERIOD", 0x34},
    {"SLASH", 0x35},         {"INSERT", 0xD2},        {"DELETE", 0xD3},      {"HOME", 0xC7},
    {"END", 0xCF},           {"PGUP", 0xC9},          {"PGDN", 0xD1},        {"PAD_0", 0x52},
    {"PAD_1", 0x4F},         {"PAD_2", 0xD0},         {"PAD_3", 0x51},       {"PAD_4", 0xCB},
    {"PAD_5", 0x4C},         {"PAD_6", 0xCD},         {"PAD_7", 0x47},       {"PAD_8", 0xC8},
    {"PAD_9", 0x49},         {"PAD_PERIOD", 0x53},    {"PAD_SLASH", 0xB5},   {"PAD_ASTERISK", 0x37},
    {"PAD_ENTER", 0x9C},
};

}  // namespace torvex
