#include "emulator/trace/traced_table.hpp"

#include "cpu/dispatch.hpp"
#include "emulator/trace/recorder.hpp"

namespace trace {

namespace {

OpTable real_entries;
bool installed = false;

// The real routine runs as a tail call with the same arguments, so the chain
// of routines stays a chain of jumps while tracing. The line completed shows
// the flags and the registers, which the chain carries: they are put in the
// state first, and the routine runs on with the state's.
template <uint8_t OP>
struct TracedRule {
    static void run(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
        chain_to_state(flags, Carried{d, x, s});
        instruction_started(pc);
        return run_from_state(real_entries[OP], pc, count);
    }

    static constexpr OpHandler routine() { return &run; }
};

constexpr OpTable traced_routines = make_table<OpHandler, TracedRule>();

}  // namespace

void install_traced_table() {
    if (installed) return;
    real_entries = swap_page0_table(traced_routines);
    installed = true;
}

void restore_real_table() {
    if (!installed) return;
    swap_page0_table(real_entries);
    installed = false;
}

}  // namespace trace
