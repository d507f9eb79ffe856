// What the tests of the register-pair and register-list instructions share:
// each instruction is two bytes at Q, the next at NEXT, and every register
// starts with a value of its own, so a wrong source, destination or slot shows.
#pragma once

#include "cpu_fixture.hpp"

namespace register_cases {

constexpr uint16_t Q = 0x3000;
constexpr uint16_t NEXT = Q + 2;

constexpr Registers START{
    .a = 0x11, .b = 0x22, .dp = 0x33, .cc = 0x2B, .x = 0x4142, .y = 0x5152, .u = 0x6162, .s = 0x7172};

}  // namespace register_cases
