// The processor state, reset, the execution loop and the fatal stop.
#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/observers.hpp"

namespace torvex {

CpuState cpu;
alignas(64) uint8_t mem[MEMORY_IMAGE_SIZE];

FatalStop fatal_stop;

void record_fatal_stop(uint8_t offending, const CpuState&) { fatal_stop = FatalStop{true, offending}; }

CpuStopRoutine cpu_stop_routine = record_fatal_stop;

void cpu_reset() {
    fatal_stop = FatalStop{};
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
    run_from_state(op_table[opcode], add16(pc, 1), budget);
}

void op_illegal(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    cpu.pc.v = static_cast<uint16_t>(pc);
    cpu.remaining = count;
    chain_to_state(flags, Carried{d, x, s});
    cc_pack();
    fatal_stop_observed(mem[wrap16(pc - 1)]);
}

}  // namespace torvex
