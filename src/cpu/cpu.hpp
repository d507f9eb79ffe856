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

// The exit status of a fatal stop: the offending byte, except that a stop on
// byte 0 must not read as a success.
constexpr int FATAL_STOP_ON_ZERO_STATUS = 255;
constexpr int fatal_stop_exit_status(int offending) { return offending == 0 ? FATAL_STOP_ON_ZERO_STATUS : offending; }
