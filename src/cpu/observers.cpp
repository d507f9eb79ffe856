/*
 * Keeps the list of attached observers and switches the page-0 table between the interpreter's own
 * routines and an observed one. An observed slot writes the chain's registers to the state and
 * asks each look in turn; run_noted then calls the starts and enters the real routine through the
 * saved table. Changes to who watches go through relist, which rebuilds the two call lists, the
 * table and observed_in together, so these agree between calls. The edge and fatal-stop functions
 * walk the attached observers themselves, whether they watch or not.
 */
#include "cpu/observers.hpp"

#include <algorithm>
#include <vector>

#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"

namespace torvex {

namespace {

// An observer is held by pointer and told apart by its address, so it must stay alive and in place
// until it is detached.
struct Attached {
    const CpuObserver* observer;
    bool watching;
};

std::vector<Attached> attached;
// The looks and the starts of the watching observers, in their order.
std::vector<Look (*)()> looks;
std::vector<void (*)(uint16_t)> starts;
// True while op_table holds an observed routine and unobserved_table the saved real ones.
bool observed_in = false;

std::vector<Attached>::iterator find(const CpuObserver& observer) {
    return std::find_if(attached.begin(), attached.end(),
                        [&observer](const Attached& a) { return a.observer == &observer; });
}

// The flags and the registers the chain carries are put in the state before
// the observers look at it, and the real routine runs from the state after,
// since a console may have changed it.
void observe_instruction(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    chain_to_state(flags, Carried{d, x, s});
    // PC arrives one past the opcode. For an instruction at 0xFFFF it arrives as 0, and the cast
    // turns 0 - 1 back into 0xFFFF.
    cpu.pc.v = static_cast<uint16_t>(pc - 1);
    cpu.remaining = count;
    // Walked by index with the size read each time, since a look that changes who watches has
    // relist rebuild this vector during the loop, which would invalidate an iterator.
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i]() == Look::Leave) return leave_execute(cpu.pc.v, cpu.host_flags.v, carried_from_state());
    }
    return run_noted(count);
}

// The lists of the watching observers, and the table that follows from them:
// the routine of the one that watches alone when it brings one.
void relist() {
    looks.clear();
    starts.clear();
    std::size_t watching = 0;
    OpHandler routine = observe_instruction;
    for (const Attached& a : attached) {
        if (!a.watching) continue;
        // Only a count of exactly one keeps the observer's own routine; a second watcher makes it
        // 2 and brings the general routine back.
        routine = ++watching == 1 && a.observer->alone != nullptr ? a.observer->alone : observe_instruction;
        if (a.observer->look != nullptr) looks.push_back(a.observer->look);
        if (a.observer->started != nullptr) starts.push_back(a.observer->started);
    }
    if (watching > 0) {
        // Saved only when watching begins. Later the table already holds the observed routine, and
        // saving that would lose the real ones and make run_noted enter the observed routine again
        // without end.
        if (!observed_in) unobserved_table = op_table;
        op_table.fill(routine);
    } else if (observed_in) {
        op_table = unobserved_table;
    }
    observed_in = watching > 0;
    page0_observed = observed_in;
}

}  // namespace

OpTable unobserved_table;

void attach_observer(const CpuObserver& observer) {
    if (find(observer) == attached.end()) attached.push_back(Attached{&observer, false});
}

void detach_observer(const CpuObserver& observer) {
    const auto found = find(observer);
    if (found == attached.end()) return;
    attached.erase(found);
    relist();
}

void watch_instructions(const CpuObserver& observer, bool watching) {
    const auto found = find(observer);
    if (found == attached.end() || found->watching == watching) return;
    found->watching = watching;
    relist();
}

bool watching_instructions(const CpuObserver& observer) {
    const auto found = find(observer);
    return found != attached.end() && found->watching;
}

void run_noted(uint32_t count) {
    const uint16_t address = cpu.pc.v;
    for (std::size_t i = 0; i < starts.size(); ++i) starts[i](address);
    // Picked after the starts have run: if the last watcher has stopped by now, relist has already
    // put the real routines back in op_table.
    const OpTable& routines = observed_in ? unobserved_table : op_table;
    return run_from_state(routines[mem[address]], add16(address, 1), count);
}

bool observed_run_over() {
    for (std::size_t i = 0; i < attached.size(); ++i) {
        if (attached[i].observer->run_ended != nullptr) attached[i].observer->run_ended();
    }
    for (std::size_t i = 0; i < attached.size(); ++i) {
        if (attached[i].observer->between_runs != nullptr && !attached[i].observer->between_runs()) return false;
    }
    return true;
}

void observed_run_starting() {
    for (std::size_t i = 0; i < attached.size(); ++i) {
        if (attached[i].observer->run_starting != nullptr) attached[i].observer->run_starting();
    }
}

// When an observer ends the loop, neither the poll nor run_starting happens. A poll that returns
// false still has run_starting called before its result is passed on.
bool poll_observed(bool (*poll)()) {
    if (attached.empty()) return poll();
    if (!observed_run_over()) return false;
    const bool go_on = poll();
    observed_run_starting();
    return go_on;
}

void fatal_stop_observed(uint8_t offending) {
    for (std::size_t i = 0; i < attached.size(); ++i) {
        if (attached[i].observer->fatal_seen != nullptr) attached[i].observer->fatal_seen();
    }
    for (std::size_t i = 0; i < attached.size(); ++i) {
        if (attached[i].observer->fatal_taken != nullptr && attached[i].observer->fatal_taken(offending)) return;
    }
    cpu_stop_routine(offending, cpu);
}

}  // namespace torvex
