// The IRQ entry.
#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"

namespace {

void push_byte(uint32_t value) {
    cpu.s.v = static_cast<uint16_t>(cpu.s.v - 1);
    mem[cpu.s.v] = static_cast<uint8_t>(value);
}

}  // namespace

bool cpu_irq() {
    if (cpu.cc.v & CC_I) {
        return false;
    }
    push_byte(cpu.pc.v);
    push_byte(cpu.pc.v >> 8);
    push_byte(cpu.u.v);
    push_byte(cpu.u.v >> 8);
    push_byte(cpu.y.v);
    push_byte(cpu.y.v >> 8);
    push_byte(cpu.x.v);
    push_byte(cpu.x.v >> 8);
    push_byte(cpu.dp.v);
    push_byte(cpu.b.v);
    push_byte(cpu.a.v);
    cpu.cc.v |= CC_E;
    cc_pack();
    push_byte(cpu.cc.v);
    cpu.cc.v |= CC_I;
    cpu.pc.v = static_cast<uint16_t>(read_word(IRQ_VECTOR));
    return true;
}
