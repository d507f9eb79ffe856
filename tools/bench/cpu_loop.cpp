// The interpreter alone: a small loop of loads, stores, arithmetic, branches
// and stacking, run for a given number of instructions; or the same loop
// under the debugger, with a breakpoint it never meets or a watchpoint on a
// byte it never reaches (each of its accesses compared with it); or a mixed
// loop of indexed 16-bit work, four-register stacking and a subroutine call.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cpu/cpu.hpp"
#include "services/debugger/engine.hpp"
#include "tools/bench/benches.hpp"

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
constexpr uint16_t NEVER_RUN = 0x0000;

// The stop before the run: it runs on at once.
void run_on(const debugger::Stop&) { debugger::run_free(std::nullopt); }

}  // namespace

int run_cpu_loop(uint32_t instructions, Debugged debugged, CpuLoop loop) {
    cpu_init();
    if (loop == CpuLoop::Mixed) std::memcpy(&mem[LOAD_ADDRESS], MIXED_LOOP, sizeof MIXED_LOOP);
    else std::memcpy(&mem[LOAD_ADDRESS], CPU_LOOP, sizeof CPU_LOOP);
    write_word(0xFFFE, LOAD_ADDRESS);
    cpu_reset();
    cpu.s.v = 0x1000;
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
