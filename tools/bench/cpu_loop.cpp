// The interpreter alone: a small loop of loads, stores, arithmetic, branches
// and stacking, run for a given number of instructions; or the same loop
// under the debugger, with a breakpoint it never meets or a watchpoint on a
// byte it never reaches (each of its accesses compared with it); or a mixed
// loop of indexed 16-bit work, four-register stacking and a subroutine call.
#include <optional>

#include "services/debugger/engine.hpp"
#include "tools/bench/benches.hpp"
#include "tools/bench/cpu_timing.hpp"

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
    const double seconds = timed_instructions(instructions);
    debugger::finish_engine();
    print_cpu_speed(instructions, seconds);
    return 0;
}

}  // namespace bench
