// A value onto and off a stack whose pointer travels in a host register:
// the one routine behind PSHS/PSHU/PULS/PULU, JSR/BSR/RTS and the IRQ entry.
#pragma once

#include <cstdint>

#include "cpu/state.hpp"

namespace torvex {

// The pointer moves down by the value's size, then the value is stored at
// it; a word is stored big-endian, and at 0xFFFF its low byte lands in the
// guard byte.
template <typename T>
[[gnu::always_inline]] inline void push_onto(Address& sp, T value) {
    if constexpr (sizeof(T) == 2) {
        sp = add16(sp, static_cast<uint16_t>(-2));
        write_word(sp, value);
    } else {
        sp = add16(sp, static_cast<uint16_t>(-1));
        mem[sp] = static_cast<uint8_t>(value);
    }
}

template <typename T>
[[gnu::always_inline]] inline T pull_from(Address& sp) {
    if constexpr (sizeof(T) == 2) {
        const T value = static_cast<T>(read_word(sp));
        sp = add16(sp, 2);
        return value;
    } else {
        const T value = mem[sp];
        sp = add16(sp, 1);
        return value;
    }
}

}  // namespace torvex
