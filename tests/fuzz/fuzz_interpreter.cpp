// Random programs on the interpreter: a whole memory image, the registers
// and the twelve ROM banks from the input, then frames of the frame interrupt
// and a random instruction budget, until the budgets are spent or a fatal
// stop ends the run.
//
// Input: options, A B DP CC, X Y U S PC (words), the banks' start in the
// pool (word), the frame count, three bytes of budget per frame, then the
// pool. The memory image is the pool repeated from PC on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "cpu/state.hpp"
#include "fuzz_input.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "scratch_folder.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr uint32_t MAX_FRAMES = 16;
constexpr uint32_t MAX_BUDGET = 2 * INSTRUCTIONS_PER_FRAME;
constexpr uint8_t OPTION_RESET = 0x01;

// At a fatal stop the routine runs only a few frames below the caller of
// cpu_execute. Much deeper means instruction routines are calling the next
// one instead of jumping to it, and a long run would overflow the stack.
constexpr std::ptrdiff_t STOP_DEPTH_LIMIT = 64 * 1024;

// The self-check at start-up: ten million instructions in one call.
constexpr uint32_t LONG_RUN = 10'000'000;
constexpr uint16_t LONG_RUN_ORIGIN = 0x1000;
// LDS #$0800 / LDX #$2000 / LDY #$3000 / LDU #$4000 / loop: LDA ,X+ /
// ADDA #3 / STA -1,X / LDB ,Y+ / MUL / STD ,U / TFR X,D / EXG X,Y / EXG X,Y /
// PSHS A,B,X,Y / PULS A,B,X,Y / PSHU A,B / PULU A,B / BSR sub / LEAX 1,X /
// LEAX -1,X / CMPX #$3000 / BNE +3 / LDX #$2000 / CMPY #$3800 / BNE +4 /
// LDY #$3000 / LBRA loop / sub: DECB / RTS
constexpr uint8_t LONG_RUN_LOOP[] = {
    0x10, 0xCE, 0x08, 0x00, 0x8E, 0x20, 0x00, 0x10, 0x8E, 0x30, 0x00, 0xCE, 0x40, 0x00, 0xA6, 0x80, 0x8B,
    0x03, 0xA7, 0x1F, 0xE6, 0xA0, 0x3D, 0xED, 0xC4, 0x1F, 0x10, 0x1E, 0x12, 0x1E, 0x12, 0x34, 0x36, 0x35,
    0x36, 0x36, 0x06, 0x37, 0x06, 0x8D, 0x19, 0x30, 0x01, 0x30, 0x1F, 0x8C, 0x30, 0x00, 0x26, 0x03, 0x8E,
    0x20, 0x00, 0x10, 0x8C, 0x38, 0x00, 0x26, 0x04, 0x10, 0x8E, 0x30, 0x00, 0x16, 0xFF, 0xCC, 0x5A, 0x39,
};

uint8_t banks[BANK_COUNT * BANK_SIZE];
bool stopped = false;
const char* execute_frame = nullptr;

void record_stop(uint8_t, const CpuState& state) {
    const std::ptrdiff_t depth = execute_frame - static_cast<const char*>(__builtin_frame_address(0));
    if (depth > STOP_DEPTH_LIMIT) {
        std::fprintf(stderr, "fuzz_interpreter: fatal stop %td bytes below cpu_execute's caller\n", depth);
        std::abort();
    }
    if (&state != &cpu) {
        std::fprintf(stderr, "fuzz_interpreter: the fatal stop handed another state than the processor's\n");
        std::abort();
    }
    stopped = true;
}

[[gnu::noinline]] void execute(uint32_t budget) {
    execute_frame = static_cast<const char*>(__builtin_frame_address(0));
    cpu_execute(budget);
}

void check_long_run() {
    std::memset(mem, 0, MEMORY_IMAGE_SIZE);
    std::memcpy(&mem[LONG_RUN_ORIGIN], LONG_RUN_LOOP, sizeof LONG_RUN_LOOP);
    cpu.cc.v = CC_F | CC_I;
    cc_unpack();
    cpu.pc.v = LONG_RUN_ORIGIN;
    stopped = false;
    execute(LONG_RUN);
    const bool in_loop = cpu.pc.v >= LONG_RUN_ORIGIN && cpu.pc.v < LONG_RUN_ORIGIN + sizeof LONG_RUN_LOOP;
    if (stopped || cpu.remaining != 0 || !in_loop) {
        std::fprintf(stderr, "fuzz_interpreter: the long run ended at PC %04X with %u left\n", cpu.pc.v, cpu.remaining);
        std::abort();
    }
}

void set_registers(Input& input) {
    cpu.a.v = take_byte(input);
    cpu.b.v = take_byte(input);
    cpu.dp.v = take_byte(input);
    cpu.cc.v = take_byte(input);
    cc_unpack();
    cpu.x.v = take_word(input);
    cpu.y.v = take_word(input);
    cpu.u.v = take_word(input);
    cpu.s.v = take_word(input);
    cpu.pc.v = take_word(input);
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace fuzz;
    cpu_init();
    cpu_stop_routine = fuzz::record_stop;
    fuzz::check_long_run();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    Input input{data, size};
    const uint8_t options = take_byte(input);
    set_registers(input);
    const uint16_t bank_start = take_word(input);
    const uint32_t frames = 1 + take_byte(input) % MAX_FRAMES;
    uint32_t budgets[MAX_FRAMES];
    for (uint32_t f = 0; f < frames; ++f) budgets[f] = 1 + take_number(input, MAX_BUDGET - 1);
    const auto pool = take_rest(input);

    const uint32_t pc = cpu.pc.v;
    fill_repeating(&mem[pc], MEMORY_IMAGE_SIZE - pc, pool, 0);
    fill_repeating(mem, pc, pool, MEMORY_IMAGE_SIZE - pc);
    fill_repeating(banks, sizeof banks, pool, bank_start);
    bank_reset();
    for (uint32_t bank = 0; bank < BANK_COUNT; ++bank) bank_table[bank] = banks + bank * BANK_SIZE;
    if (options & OPTION_RESET) cpu_reset();

    stopped = false;
    for (uint32_t f = 0; f < frames && !stopped; ++f) {
        cpu_irq();
        execute(budgets[f]);
    }
    return 0;
}
