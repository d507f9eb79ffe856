// The loops the interpreter's benches run, laid into memory with the
// processor reset at their start: the program's own bench and the web
// build's run the same instructions.
#pragma once

#include "tools/bench/benches.hpp"

namespace bench {

void load_cpu_loop(CpuLoop loop);

}  // namespace bench
