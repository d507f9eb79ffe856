// The interpreter alone: a small loop of loads, stores, arithmetic, branches
// and stacking, run for a given number of instructions; or the same loop
// under the debugger, with a breakpoint it never meets or a watchpoint on a
// byte it never reaches (each of its accesses compared with it); or a mixed
// loop of indexed 16-bit work, four-register stacking and a subroutine call.
#include <chrono>
#include <cstdio>
#include <optional>

#include "cpu/cpu.hpp"
#include "services/debugger/engine.hpp"
#include "tools/bench/cpu_loop_program.hpp"

namespace bench {
namespace {

using namespace torvex;

constexpr uint16_t NEVER_RUN = 0x0000;

// The stop before the run: it runs on at once.
void run_on(const debugger::Stop&) { debugger::run_free(std::nullopt); }

}  // namespace

int run_cpu_loop(uint32_t instructions, Debugged debugged, CpuLoop loop) {
    load_cpu_loop(loop);
    const debugger::SymbolTable no_symbols;
    if (debugged != Debugged::No) {
        debugger::start_engine(run_on, no_symbols);
        if (debugged == Debugged::Breakpoint) debugger::set_breakpoint(NEVER_RUN, "");
        if (debugged == Debugged::Watchpoint) debugger::set_watchpoint(debugger::Watchpoint{0, NEVER_RUN, 1, true, true, ""});
        debugger::stop_at_start();
    }

    const auto start = std::chrono::steady_clock::now();
    cpu_execute(instructions);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    debugger::finish_engine();

    std::printf("%u instructions in %.3f s\n", instructions, elapsed.count());
    std::printf("%.0f instructions per second\n", instructions / elapsed.count());
    return 0;
}

}  // namespace bench
