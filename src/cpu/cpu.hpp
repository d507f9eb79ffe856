// The interpreter's entry points.
#pragma once

#include <cstdint>

#include "cpu/state.hpp"

bool cpu_init();
void cpu_reset();
void cpu_execute(uint32_t budget);
bool cpu_irq();
void cpu_dump_registers();

// How a fatal stop ends: the program exits with the offending byte as its
// status. Tests and fuzzers may put a routine here that returns instead;
// cpu_execute then ends at the illegal byte with CpuState current.
using CpuStopRoutine = void (*)(int status);
extern CpuStopRoutine cpu_stop_routine;
