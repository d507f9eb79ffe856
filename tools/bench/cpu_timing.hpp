// The interpreter's loops of the bench, loaded and timed without the
// debugger: what torvex-bench's --cpu and --cpu-mixed run, and what the
// Windows build's torvex-cpu-bench runs alone, so that the two builds time
// the same code.
#pragma once

#include <cstdint>

#include "tools/bench/benches.hpp"

namespace bench {

// The loop in memory at its load address, the processor reset into it.
void load_cpu_loop(CpuLoop loop);

// Runs N instructions from where the processor is; the seconds they took.
double timed_instructions(uint32_t instructions);

// The bench's two lines: the instructions and their time, then the speed.
void print_cpu_speed(uint32_t instructions, double seconds);

}  // namespace bench
