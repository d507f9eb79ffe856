// The IRQ entry.
#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"

namespace torvex {

bool cpu_irq() {
    if (cpu.cc.v & CC_I) {
        return false;
    }
    // Byte by byte, so that a frame pushed across 0x0000 wraps without the guard byte.
    Address sp = cpu.s.v;
    for (const uint16_t word : {cpu.pc.v, cpu.u.v, cpu.y.v, cpu.x.v}) {
        push_onto(sp, static_cast<uint8_t>(word));
        push_onto(sp, static_cast<uint8_t>(word >> 8));
    }
    push_onto(sp, cpu.dp.v);
    push_onto(sp, cpu.b.v);
    push_onto(sp, cpu.a.v);
    cpu.cc.v |= CC_E;
    cc_pack();
    push_onto(sp, cpu.cc.v);
    cpu.s.v = static_cast<uint16_t>(sp);
    cpu.cc.v |= CC_I;
    cpu.pc.v = static_cast<uint16_t>(read_word(IRQ_VECTOR));
    return true;
}

}  // namespace torvex
