/*
 * Prints the offending byte and the CPU registers after a fatal stop, then turns that byte into
 * the exit status.
 */
#include "services/session/fatal_stop_report.hpp"

#include "common/console_texts.hpp"
#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"

namespace torvex {

int report_fatal_stop(std::FILE* out) {
    std::fprintf(out, TEXT_ILLEGAL_OP, fatal_stop.offending);
    std::fprintf(out, TEXT_DUMP_ACCUMULATORS, cpu.a.v, cpu.b.v, cpu.dp.v);
    std::fprintf(out, TEXT_DUMP_INDEX_REGISTERS, cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v);
    std::fprintf(out, TEXT_DUMP_PC, cpu.pc.v);
    // Bit 7 takes letter 0 and bit 0 letter 7; a clear bit prints a space, so the columns stay in
    // place.
    for (int bit = 7; bit >= 0; --bit) {
        std::fputc((cpu.cc.v >> bit) & 1 ? TEXT_DUMP_CC_LETTERS[7 - bit] : ' ', out);
    }
    std::fprintf(out, TEXT_DUMP_IRQ, read_word(IRQ_VECTOR));
    std::fflush(out);
    return fatal_stop_exit_status(fatal_stop.offending);
}

}  // namespace torvex
