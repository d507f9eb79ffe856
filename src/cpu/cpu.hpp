// The interpreter's entry points.
#pragma once

#include <cstdint>

#include "cpu/state.hpp"

namespace torvex {

// Zeroes the memory image and fills the nine dispatch tables.
void cpu_init();
void cpu_reset();
void cpu_execute(uint32_t budget);
bool cpu_irq();

// The fatal stop: a byte the interpreter does not implement ends
// cpu_execute at once, with CpuState current (CC packed) and PC past the
// byte, after handing the byte and the state to the observers (see
// observers.hpp) and, unless one of them takes the stop over, to
// cpu_stop_routine. The routine at start records the stop in fatal_stop; a
// caller that wants another installs its own, and whatever it installs
// returns.
using CpuStopRoutine = void (*)(uint8_t offending, const CpuState& state);
extern CpuStopRoutine cpu_stop_routine;

// The last fatal stop since the processor's reset.
struct FatalStop {
    bool stopped = false;
    uint8_t offending = 0;
};
extern FatalStop fatal_stop;

// The routine cpu_stop_routine holds at start: notes the byte in fatal_stop.
void record_fatal_stop(uint8_t offending, const CpuState& state);

}  // namespace torvex
