// The debugger's watchpoints in number: N of them, each over 4,096 bytes and
// overlapping the ones before, set and then cleared one by one, oldest
// first, as the console's wpset and wpclear lines do.
#include <chrono>
#include <cstdio>

#include "cpu/cpu.hpp"
#include "services/debugger/engine.hpp"
#include "tools/bench/benches.hpp"

namespace bench {

using namespace torvex;

int run_watchpoints(uint32_t count) {
    constexpr uint32_t LENGTH = 4096;
    cpu_init();
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < count; ++i)
        debugger::set_watchpoint(debugger::Watchpoint{0, static_cast<uint16_t>(i * 7), LENGTH, true, i % 2 == 0, ""});
    for (uint32_t i = 1; i <= count; ++i) debugger::clear_watchpoint(static_cast<int>(i));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    debugger::finish_engine();

    std::printf("%u watchpoints of %u bytes set and cleared in %.3f s\n", count, LENGTH, elapsed.count());
    std::printf("%.2f us a watchpoint\n", elapsed.count() * 1e6 / count);
    return 0;
}

}  // namespace bench
