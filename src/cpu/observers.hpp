// The one seam through which code outside the interpreter (a trace, a
// debugger) sees the machine run: each instruction before it runs, the fatal
// stop, and the edges between two runs (the frame loop's passes, around its
// poll). Nobody else changes the page-0 table: while no attached observer
// watches the instructions it holds the interpreter's own routines, at their
// full speed; while one does, it holds the observed routine in every slot,
// which hands the state to the watching observers and then runs the real
// routine. Every instruction, prefixed ones included, starts from page 0.
// An observer that watches alone may bring a routine of its own for the
// slots, observed_alone with its look and start inlined, where the general
// routine would call them through the lists of the watching ones.
//
// At each edge the observers are called in the order they were attached, in
// phases: first what ran is completed (a trace completes its line), then an
// observer may stop the machine there (a debugger hands it to its console,
// which may change the state), then what starts next is noted. So an
// instruction a stop was before is noted once, after the stop.
#pragma once

#include <cstdint>

#include "cpu/dispatch.hpp"
#include "cpu/state.hpp"

namespace torvex {

// What an observer's look at the machine decides.
enum class Look {
    // The run goes on from the state as it is now (cpu.pc included).
    Run,
    // The run ends here: cpu_execute returns at once, the instruction at
    // cpu.pc not run.
    Leave,
};

// Any of the routines may be nullptr. The state is current when each runs,
// CC not packed, cpu.remaining the budget left with the instruction at
// cpu.pc counted in.
struct CpuObserver {
    // Before the instruction at cpu.pc.
    Look (*look)();
    // The instruction at ADDRESS runs now: after every look.
    void (*started)(uint16_t address);
    // A fatal stop, cpu.pc past the byte without a routine, CC packed:
    // every observer sees it first, then each may take it over, until one
    // does. One that takes it has the run go on from the state (with
    // run_noted) or end (with leave_execute) before it returns true; when
    // none does, cpu_stop_routine runs.
    void (*fatal_seen)();
    bool (*fatal_taken)(uint8_t offending);
    // Between two runs, before the poll: what ran is over; then each may
    // stop the machine there, and false ends the loop without the poll.
    void (*run_ended)();
    bool (*between_runs)();
    // After the poll, before the next run.
    void (*run_starting)();
    // The observed routine while this observer alone watches: nullptr for
    // the general one, or observed_alone<look, started>.
    OpHandler alone = nullptr;
};

// Attaches OBSERVER after the others, not watching the instructions yet;
// nothing when it is attached already.
void attach_observer(const CpuObserver& observer);

// Detaches OBSERVER, which stops watching; nothing when it is not attached.
void detach_observer(const CpuObserver& observer);

// Whether the attached OBSERVER's look and started run before each
// instruction. The observed routine is in the page-0 table while at least
// one observer watches, the real one otherwise, exactly as cpu_init left
// it.
void watch_instructions(const CpuObserver& observer, bool watching);
bool watching_instructions(const CpuObserver& observer);

// Runs the instruction at cpu.pc and the rest of COUNT from the state, the
// instruction noted by the watching observers but looked at by none: where a
// stop was at it already.
void run_noted(uint32_t count);

// POLL, the caller's work between two runs (the frame loop's input poll),
// with the observers' edges around it; POLL alone when none is attached.
bool poll_observed(bool (*poll)());

// The edges one at a time, for a caller whose work between two runs is not
// one call: the run is over (false when an observer ends the loop there),
// and the next run starts.
bool observed_run_over();
void observed_run_starting();

// The interpreter's own page-0 routines while observed ones are in the table.
extern OpTable unobserved_table;

// The observed routine of an observer with LOOK (nullptr for none) and
// STARTED that watches alone, both inlined; as the general routine, a stop
// in the look that has another observer watch too, or none, has the
// instruction noted by those that watch after it.
template <Look (*LOOK)(), void (*STARTED)(uint16_t)>
void observed_alone(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    chain_to_state(flags, Carried{d, x, s});
    cpu.pc.v = static_cast<uint16_t>(pc - 1);
    cpu.remaining = count;
    if constexpr (LOOK != nullptr) {
        if (LOOK() == Look::Leave) return leave_execute(cpu.pc.v, cpu.host_flags.v, carried_from_state());
        if (op_table[0] != observed_alone<LOOK, STARTED>) [[unlikely]] return run_noted(count);
    }
    const uint16_t address = cpu.pc.v;
    STARTED(address);
    const Carried r = carried_from_state();
    TORVEX_CHAIN_CALL return unobserved_table[mem[address]](add16(address, 1), count, cpu.host_flags.v, r.d, r.x,
                                                            r.s);
}

// The fatal stop through the observers, then cpu_stop_routine unless one
// took it over. Run by the interpreter with cpu.pc past the offending byte.
void fatal_stop_observed(uint8_t offending);

}  // namespace torvex
