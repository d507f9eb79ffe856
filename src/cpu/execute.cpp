// The processor state, reset, the execution loop and the fatal stop.
#include <cstdio>
#include <cstdlib>

#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "frontend/console_texts.hpp"

CpuState cpu;
alignas(64) uint8_t mem[MEMORY_IMAGE_SIZE];

namespace {

void exit_with_status(int offending) {
    std::fflush(stdout);
    std::exit(fatal_stop_exit_status(offending));
}

}  // namespace

CpuStopRoutine cpu_stop_routine = exit_with_status;

void cpu_reset() {
    cpu.cc.v = CC_F | CC_I;
    cpu.host_flags.v = 0;
    cpu.pc.v = static_cast<uint16_t>(read_word(RESET_VECTOR));
    cpu.dp.v = 0;
}

void cpu_execute(uint32_t budget) {
    cpu.remaining = budget;
    // The routines count down to zero after each instruction; a budget of
    // none must not start them.
    if (budget == 0) return;
    const Address pc = cpu.pc.v;
    const uint32_t opcode = mem[pc];
    op_table[opcode](add16(pc, 1), budget);
}

void cpu_dump_registers() {
    std::printf(TEXT_DUMP_ACCUMULATORS, cpu.a.v, cpu.b.v, cpu.dp.v);
    std::printf(TEXT_DUMP_INDEX_REGISTERS, cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v);
    std::printf(TEXT_DUMP_PC, cpu.pc.v);
    cc_pack();
    for (int bit = 7; bit >= 0; --bit) {
        std::putchar((cpu.cc.v >> bit) & 1 ? TEXT_DUMP_CC_LETTERS[7 - bit] : ' ');
    }
    std::printf(TEXT_DUMP_IRQ, read_word(IRQ_VECTOR));
}

void op_illegal(Address pc, uint32_t count) {
    cpu.pc.v = static_cast<uint16_t>(pc);
    cpu.remaining = count;
    const uint8_t offending = mem[wrap16(pc - 1)];
    std::printf(TEXT_ILLEGAL_OP, offending);
    cpu_dump_registers();
    cpu_stop_routine(offending);
}

void op_illegal(Address pc, uint32_t count, EaContinuation) { op_illegal(pc, count); }
