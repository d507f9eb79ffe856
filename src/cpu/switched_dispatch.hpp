// The switch a switched_* routine is (see SWITCHED_DISPATCH): the routine of
// each byte value from a table built at compile time, run by a direct tail
// call with PC PAST bytes on from the byte.
#pragma once

#include "cpu/dispatch.hpp"

namespace torvex {

template <const OpTable& ROUTINES, unsigned PAST>
[[gnu::always_inline]] inline void switched(Address pc, uint32_t count, HostFlags flags, Address d, Address x,
                                            Address s) {
    switch (mem[pc]) {
#define TORVEX_CASE(n)                                                                        \
    case n: {                                                                                 \
        constexpr OpHandler routine = ROUTINES[n] != nullptr ? ROUTINES[n] : op_illegal;      \
        TORVEX_CHAIN_CALL return routine(add16(pc, PAST), count, flags, d, x, s);             \
    }
#define TORVEX_CASES_4(n) TORVEX_CASE(n) TORVEX_CASE(n + 1) TORVEX_CASE(n + 2) TORVEX_CASE(n + 3)
#define TORVEX_CASES_16(n) TORVEX_CASES_4(n) TORVEX_CASES_4(n + 4) TORVEX_CASES_4(n + 8) TORVEX_CASES_4(n + 12)
#define TORVEX_CASES_64(n) TORVEX_CASES_16(n) TORVEX_CASES_16(n + 16) TORVEX_CASES_16(n + 32) TORVEX_CASES_16(n + 48)
        TORVEX_CASES_64(0)
        TORVEX_CASES_64(64)
        TORVEX_CASES_64(128)
        TORVEX_CASES_64(192)
#undef TORVEX_CASES_64
#undef TORVEX_CASES_16
#undef TORVEX_CASES_4
#undef TORVEX_CASE
    }
}

}  // namespace torvex
