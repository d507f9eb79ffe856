// The loop's and the bank's 32-bit signed counters: runs of days, or a
// headless run that never resets them, reach the top of their range, and
// they wrap there instead of overflowing.
#pragma once

#include <cstdint>

namespace torvex {

inline void count_up(int32_t& counter) { counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u); }

}  // namespace torvex
