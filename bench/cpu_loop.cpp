// The interpreter alone: a small loop of loads, stores, arithmetic, branches
// and stacking, run for a given number of instructions.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/benches.hpp"
#include "cpu/cpu.hpp"

namespace bench {
namespace {

// LDX #$2000 / LDB #0 / loop: LDA ,X+ / ADDA #3 / STA -1,X / CMPX #$3000 /
// BNE +3 / LDX #$2000 / DECB / PSHS A,B / PULS A,B / BRA loop
constexpr uint8_t CPU_LOOP[] = {0x8E, 0x20, 0x00, 0xC6, 0x00, 0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0x8C, 0x30,
                                0x00, 0x26, 0x03, 0x8E, 0x20, 0x00, 0x5A, 0x34, 0x06, 0x35, 0x06, 0x20, 0xEB};
constexpr uint32_t LOAD_ADDRESS = 0x8000;

}  // namespace

int run_cpu_loop(uint32_t instructions) {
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

}  // namespace bench
