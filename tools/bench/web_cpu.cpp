// torvex-bench-web --cpu N | --cpu-mixed N, run by node: the loops of
// torvex-bench's --cpu and --cpu-mixed in the web build's interpreter.
// The page's benchmark runs the same loop (web_cpu_loop.cpp).
// A run of a billion instructions shows the chain's tail calls keep the
// stack bounded: without them it would grow by a frame per instruction.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/whole_number.hpp"
#include "cpu/cpu.hpp"
#include "tools/bench/cpu_loop_program.hpp"

namespace {

using namespace torvex;

constexpr char USAGE[] = "usage: torvex-bench-web --cpu N | --cpu-mixed N\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string_view bench = argv[1];
    const auto count = parse_whole_number<uint32_t>(argv[2], 1, UINT32_MAX);
    if (!count || (bench != "--cpu" && bench != "--cpu-mixed")) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    bench::load_cpu_loop(bench == "--cpu" ? bench::CpuLoop::Small : bench::CpuLoop::Mixed);
    const auto start = std::chrono::steady_clock::now();
    cpu_execute(*count);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%u instructions in %.3f s\n", *count, elapsed.count());
    std::printf("%.0f instructions per second\n", *count / elapsed.count());
    return 0;
}
