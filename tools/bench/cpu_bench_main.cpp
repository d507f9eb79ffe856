// torvex-cpu-bench --cpu N | --cpu-mixed N: the interpreter's loops of
// torvex-bench alone, for the Windows build, which has no debugger's engine
// nor the rest of the bench; docs/performance.md sets its figures under
// wine beside the Linux build's torvex-bench.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "common/whole_number.hpp"
#include "tools/bench/cpu_timing.hpp"

int main(int argc, char** argv) {
    const std::string_view loop = argc == 3 ? argv[1] : "";
    const auto count = argc == 3 ? torvex::parse_whole_number<uint32_t>(argv[2], 1, UINT32_MAX) : std::nullopt;
    if (!count || (loop != "--cpu" && loop != "--cpu-mixed")) {
        std::fputs("usage: torvex-cpu-bench --cpu N | --cpu-mixed N\n", stderr);
        return 2;
    }
    bench::load_cpu_loop(loop == "--cpu" ? bench::CpuLoop::Small : bench::CpuLoop::Mixed);
    bench::print_cpu_speed(*count, bench::timed_instructions(*count));
    return 0;
}
