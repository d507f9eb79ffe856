// The one seam through which code outside the interpreter (a trace, a
// debugger) sees the machine run: each instruction before it runs, the fatal
// stop, and the edges between two runs (the frame loop's passes, around its
// poll). Nobody else changes the page-0 table: while no attached observer
// watches the instructions it holds the interpreter's own routines, at their
// full speed; while one does, it holds the observed routine in every slot,
// which hands the state to the watching observers and then runs the real
// routine. Every instruction, prefixed ones included, starts from page 0.
//
// At each edge the observers are called in the order they were attached, in
// phases: first what ran is completed (a trace completes its line), then an
// observer may stop the machine there (a debugger hands it to its console,
// which may change the state), then what starts next is noted. So an
// instruction a stop was before is noted once, after the stop.
#pragma once

#include <cstdint>

#include "cpu/state.hpp"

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

// The fatal stop through the observers, then cpu_stop_routine unless one
// took it over. Run by the interpreter with cpu.pc past the offending byte.
void fatal_stop_observed(uint8_t offending);
