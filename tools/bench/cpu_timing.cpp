#include "tools/bench/cpu_timing.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "cpu/cpu.hpp"

namespace bench {
namespace {

using namespace torvex;

// LDX #$2000 / LDB #0 / loop: LDA ,X+ / ADDA #3 / STA -1,X / CMPX #$3000 /
// BNE +3 / LDX #$2000 / DECB / PSHS A,B / PULS A,B / BRA loop
constexpr uint8_t CPU_LOOP[] = {0x8E, 0x20, 0x00, 0xC6, 0x00, 0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0x8C, 0x30,
                                0x00, 0x26, 0x03, 0x8E, 0x20, 0x00, 0x5A, 0x34, 0x06, 0x35, 0x06, 0x20, 0xEB};
// LDX #$2000 / LDY #$2800 / loop: LDD ,X++ / ADDD 2,Y / STD ,Y / LDA 5,X / STA -3,Y / PSHS A,B,X,Y /
// BSR sub / PULS A,B,X,Y / CMPX #$2400 / BNE loop / LDX #$2000 / BRA loop / sub: LDD 2,X / SUBD #$0101 /
// STD 4,X / RTS
constexpr uint8_t MIXED_LOOP[] = {0x8E, 0x20, 0x00, 0x10, 0x8E, 0x28, 0x00, 0xEC, 0x81, 0xE3, 0x22, 0xED,
                                  0xA4, 0xA6, 0x05, 0xA7, 0x3D, 0x34, 0x36, 0x8D, 0x0C, 0x35, 0x36, 0x8C,
                                  0x24, 0x00, 0x26, 0xEB, 0x8E, 0x20, 0x00, 0x20, 0xE6, 0xEC, 0x02, 0x83,
                                  0x01, 0x01, 0xED, 0x04, 0x39};
constexpr uint32_t LOAD_ADDRESS = 0x8000;

}  // namespace

void load_cpu_loop(CpuLoop loop) {
    cpu_init();
    if (loop == CpuLoop::Mixed) std::memcpy(&mem[LOAD_ADDRESS], MIXED_LOOP, sizeof MIXED_LOOP);
    else std::memcpy(&mem[LOAD_ADDRESS], CPU_LOOP, sizeof CPU_LOOP);
    write_word(0xFFFE, LOAD_ADDRESS);
    cpu_reset();
    cpu.s.v = 0x1000;
}

double timed_instructions(uint32_t instructions) {
    const auto start = std::chrono::steady_clock::now();
    cpu_execute(instructions);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

void print_cpu_speed(uint32_t instructions, double seconds) {
    std::printf("%u instructions in %.3f s\n", instructions, seconds);
    std::printf("%.0f instructions per second\n", instructions / seconds);
}

}  // namespace bench
