// The nine dispatch tables and their filling.
#include <cstring>

#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"

namespace torvex {

// Zeroes the memory image, points cpu.mem at it, then copies nine routine arrays into these
// writable tables. Being globals, the tables hold only null pointers until cpu_init has run, so
// nothing may be dispatched through them before that.
OpTable op_table;
OpTable op_table_10;
OpTable op_table_11;
OpTable tfr_table;
OpTable exg_table;
OpTable pshs_table;
OpTable puls_table;
OpTable pshu_table;
OpTable pulu_table;
bool page0_observed = false;

namespace {

template <typename Routine>
void install(std::array<Routine, 256>& table, const std::array<Routine, 256>& routines) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A null source entry means the byte value has no routine; op_illegal fills it, so a call
        // through the slot never jumps to null.
        table[i] = routines[i] != nullptr ? routines[i] : static_cast<Routine>(op_illegal);
    }
}

}  // namespace

void cpu_init() {
    std::memset(mem, 0, sizeof mem);
    cpu.mem = mem;
    install(op_table, page0_routines);
    install(op_table_10, page2_routines);
    install(op_table_11, page3_routines);
    install(tfr_table, tfr_routines);
    install(exg_table, exg_routines);
    install(pshs_table, pshs_routines);
    install(puls_table, puls_routines);
    install(pshu_table, pshu_routines);
    install(pulu_table, pulu_routines);
}

}  // namespace torvex
