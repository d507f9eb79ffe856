// The interpreter's bench loop as the page runs it (its benchmarkCpu): an
// export of the web build's core, called from the page's script.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "cpu/cpu.hpp"
#include "tools/bench/cpu_timing.hpp"

// N instructions of the small loop of torvex-bench --cpu; the machine's
// memory and processor are the loop's afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_bench_cpu_loop(uint32_t instructions) {
    bench::load_cpu_loop(bench::CpuLoop::Small);
    torvex::cpu_execute(instructions);
}
