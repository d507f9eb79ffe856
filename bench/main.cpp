// Benchmarks: `torvex-bench --cpu N` runs N instructions of a small loop
// through the interpreter and prints the instructions per second last.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cpu/cpu.hpp"

namespace {

// LDX #$2000 / LDB #0 / loop: LDA ,X+ / ADDA #3 / STA -1,X / CMPX #$3000 /
// BNE +3 / LDX #$2000 / DECB / PSHS A,B / PULS A,B / BRA loop
constexpr uint8_t CPU_LOOP[] = {0x8E, 0x20, 0x00, 0xC6, 0x00, 0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0x8C, 0x30,
                                0x00, 0x26, 0x03, 0x8E, 0x20, 0x00, 0x5A, 0x34, 0x06, 0x35, 0x06, 0x20, 0xEB};
constexpr uint32_t LOAD_ADDRESS = 0x8000;

int bench_cpu(uint32_t instructions) {
    cpu_init();
    std::memcpy(&mem[LOAD_ADDRESS], CPU_LOOP, sizeof CPU_LOOP);
    write_word(0xFFFE, LOAD_ADDRESS);
    cpu_reset();
    cpu.s.v = 0x1000;

    const auto start = std::chrono::steady_clock::now();
    cpu_execute(instructions);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::printf("%u instructions in %.3f s\n", instructions, elapsed.count());
    std::printf("%.0f instructions per second\n", instructions / elapsed.count());
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: torvex-bench --cpu N\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--cpu") return usage();
    char* end = nullptr;
    const unsigned long n = std::strtoul(argv[2], &end, 10);
    if (*end != '\0' || n == 0 || n > 0xFFFFFFFFul) return usage();
    return bench_cpu(static_cast<uint32_t>(n));
}
