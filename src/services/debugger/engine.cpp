#include "services/debugger/engine.hpp"

#include <signal.h>

#include <algorithm>
#include <array>
#include <span>

#include "cpu/cpu.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/observers.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "services/debugger/expression.hpp"
#include "services/disasm/disassembler.hpp"
#include "services/trace/frame_trace.hpp"

namespace torvex {

namespace debugger {

namespace {

enum class Mode { Free, Steps, Over, Out, Next };

constexpr std::size_t HISTORY_SIZE = 1024;

struct Noted {
    uint16_t address;
    uint8_t opcode;
    uint8_t postbyte;
};

bool engine_on = false;
StopHandler stop_handler = nullptr;
const SymbolTable* condition_symbols = nullptr;

Mode mode = Mode::Free;
bool quitting = false;
long steps_left = 0;
long units_left = 0;
// The over unit in progress: a call runs until the instruction after it
// starts with the stack back at its level; any other instruction is a unit
// by itself.
bool unit_running = false;
bool unit_is_call = false;
uint16_t unit_return = 0;
uint16_t unit_stack = 0;
// The stack pointer when out was given: the subroutine has returned once a
// return instruction leaves the stack above it.
uint16_t out_stack = 0;
long frames_left = 0;
volatile sig_atomic_t interrupted = 0;
struct sigaction earlier_interrupt {};
// The trace the console's trace command started.
bool tracing = false;
// The pass that runs, or the next one between passes (1 is the first).
long pass = 1;
std::optional<uint16_t> temporary;
std::vector<Breakpoint> breakpoint_list;
int next_number = 1;
// Whether an address holds a breakpoint or the temporary one.
std::array<bool, ADDRESS_SPACE> marked{};
// The instruction a stop between passes (or before the first) was before
// runs without a check once: the stop was before it already. An interrupt
// taken at the start of the pass runs from elsewhere, checked.
std::optional<uint16_t> resume_at;

std::array<Noted, HISTORY_SIZE> history{};
std::size_t history_next = 0;
std::size_t history_count = 0;

constexpr uint8_t WATCH_READS = 1;
constexpr uint8_t WATCH_WRITES = 2;
std::vector<Watchpoint> watchpoint_list;
int next_watch_number = 1;
// How many watchpoints watch each byte for reads and for writes, and what
// they watch there as the instructions look it up (never the guard byte): a
// watchpoint set or cleared counts over its own range alone.
std::array<uint32_t, ADDRESS_SPACE> watching_reads{};
std::array<uint32_t, ADDRESS_SPACE> watching_writes{};
std::array<uint8_t, MEMORY_IMAGE_SIZE> watched{};

// The accesses of the instruction that runs (or of the interrupt entry to
// come) that reach a watched byte, seen once it is over. Their bytes as they
// were before it are kept from OLD_AT on in old_bytes: a read shows those.
struct Pending {
    bool armed = false;
    std::optional<uint16_t> instruction;
    Accesses accesses;
    std::array<std::size_t, MOST_ACCESSES> old_at{};
    // For the interrupt entry: S before it.
    uint16_t entry_stack = 0;
};
Pending pending;
// A bank copy and the most bytes the other accesses of an instruction reach.
std::array<uint8_t, BANK_SIZE + 2 * MOST_ACCESSES> old_bytes{};

Stop stop_of(StopKind kind, int number = 0) { return Stop{kind, number, 0, {}, {}, {}}; }

void remark() {
    marked.fill(false);
    for (const Breakpoint& b : breakpoint_list) marked[b.address] = true;
    if (temporary) marked[*temporary] = true;
}

// Counts W in (STEP 1) or out (STEP -1) at each byte of its range.
void count_watch(const Watchpoint& w, int step) {
    for (uint32_t i = 0; i < w.length; ++i) {
        const uint16_t at = static_cast<uint16_t>(w.start + i);
        if (w.reads) watching_reads[at] += static_cast<uint32_t>(step);
        if (w.writes) watching_writes[at] += static_cast<uint32_t>(step);
        watched[at] = (watching_reads[at] != 0 ? WATCH_READS : 0) | (watching_writes[at] != 0 ? WATCH_WRITES : 0);
    }
}

uint8_t watch_kind(AccessKind kind) { return kind == AccessKind::Read ? WATCH_READS : WATCH_WRITES; }

bool reaches_watched(const Access& access) {
    const uint8_t kind = watch_kind(access.kind);
    for (uint32_t i = 0; i < access.length; ++i) {
        if ((watched[access.start + i] & kind) != 0) return true;
    }
    return false;
}

// Keeps those of ACCESSES that reach a watched byte for a look once they
// are made, with the bytes they reach as they are now.
void arm(std::optional<uint16_t> instruction, const Accesses& accesses) {
    std::size_t used = 0;
    pending.instruction = instruction;
    pending.accesses.count = 0;
    for (std::size_t i = 0; i < accesses.count; ++i) {
        const Access& access = accesses.list[i];
        if (!reaches_watched(access)) continue;
        pending.old_at[pending.accesses.count] = used;
        pending.accesses.add(access.start, access.length, access.kind, access.source);
        std::copy_n(&mem[access.start], access.length, &old_bytes[used]);
        used += access.length;
    }
    pending.armed = pending.accesses.count > 0;
}

bool bank_copied() {
    const auto copies = pending.accesses.list.begin() + static_cast<long>(pending.accesses.count);
    return std::any_of(pending.accesses.list.begin(), copies,
                       [](const Access& access) { return access.source == AccessSource::BankCopy; });
}

bool in_range(const Watchpoint& w, uint32_t address) {
    return address < ADDRESS_SPACE && ((address - w.start) & 0xFFFF) < w.length;
}

// Whether the stop of a breakpoint or a watchpoint with CONDITION is due. A
// condition that cannot be evaluated stops, so that it is seen: STOP then
// tells why.
bool condition_stops(const std::string& condition, Stop& stop) {
    if (condition.empty()) return true;
    const Evaluation result = evaluate(condition, *condition_symbols);
    if (result.ok) return result.value != 0;
    stop.failed_condition = condition;
    stop.failure = result;
    return true;
}

// The part of ACCESS in W's range (its first run of bytes there) with its
// bytes before and after; nothing when the access misses the range.
std::optional<WatchReport> report_of(const Watchpoint& w, const Access& access, std::size_t old_at) {
    if (!(access.kind == AccessKind::Read ? w.reads : w.writes)) return std::nullopt;
    uint32_t first = 0;
    while (first < access.length && !in_range(w, access.start + first)) ++first;
    if (first == access.length) return std::nullopt;
    uint32_t end = first;
    while (end < access.length && in_range(w, access.start + end)) ++end;
    WatchReport report{pending.instruction, Access{access.start + first, end - first, access.kind, access.source}};
    for (uint32_t i = 0; i < std::min<uint32_t>(end - first, SHOWN_BYTES); ++i) {
        const uint32_t at = access.start + first + i;
        report.before[i] = old_bytes[old_at + first + i];
        report.after[i] = access.kind == AccessKind::Write ? mem[at] : report.before[i];
        // The bank copy that a store to the bank register starts writes over
        // the register: between the two it held the bank's number.
        if (at == BANK_REGISTER && bank_copied()) {
            if (access.source == AccessSource::BankCopy) report.before[i] = static_cast<uint8_t>(current_bank);
            else if (access.kind == AccessKind::Write) report.after[i] = static_cast<uint8_t>(current_bank);
        }
    }
    return report;
}

// The watchpoint stop the accesses kept call for, now that they are made:
// the first watchpoint whose range they reach and whose condition holds,
// with its first write there (which shows more than the read before it in a
// read-modify-write), or else its first read.
std::optional<Stop> watch_stop_due() {
    if (!pending.armed) return std::nullopt;
    pending.armed = false;
    for (const Watchpoint& w : watchpoint_list) {
        for (const AccessKind kind : {AccessKind::Write, AccessKind::Read}) {
            for (std::size_t i = 0; i < pending.accesses.count; ++i) {
                if (pending.accesses.list[i].kind != kind) continue;
                const std::optional<WatchReport> report = report_of(w, pending.accesses.list[i], pending.old_at[i]);
                if (!report) continue;
                Stop stop{StopKind::Watchpoint, w.number, 0, *report, {}, {}};
                if (condition_stops(w.condition, stop)) return stop;
            }
        }
    }
    return std::nullopt;
}

// Before a pass: the interrupt entry the pass starts with, if the machine
// runs and takes it.
void arm_interrupt_entry() {
    if (watchpoint_list.empty() || paused || (cpu.cc.v & CC_I) != 0) return;
    arm(std::nullopt, interrupt_entry_accesses(cpu.s.v));
    pending.entry_stack = cpu.s.v;
}

// At the first instruction of a pass: whether the entry kept happened as
// it was kept (a state loaded during the poll may have moved S since).
bool entry_happened() {
    return pending.instruction || cpu.s.v == static_cast<uint16_t>(pending.entry_stack - 12);
}

bool is_call(uint16_t address) {
    const uint8_t opcode = mem[address];
    return opcode == 0x8D || opcode == 0x9D || opcode == 0xAD || opcode == 0xBD || opcode == 0x17;
}

bool is_return(const Noted& noted) {
    return noted.opcode == 0x39 || noted.opcode == 0x3B || (noted.opcode == 0x35 && (noted.postbyte & 0x80) != 0);
}

// Bookkeeping for the instruction at ADDRESS, which is about to run. Inlined,
// as the look is, in the engine's own observed routine (see OBSERVER).
[[gnu::always_inline]] inline void note(uint16_t address) {
    history[history_next] = Noted{address, mem[address], mem[static_cast<uint16_t>(address + 1)]};
    history_next = (history_next + 1) % HISTORY_SIZE;
    history_count = std::min(history_count + 1, HISTORY_SIZE);
    if (!watchpoint_list.empty()) arm(address, accesses_of(address));
    if (mode == Mode::Steps) --steps_left;
    if (mode == Mode::Over && !unit_running) {
        unit_running = true;
        unit_is_call = is_call(address);
        if (unit_is_call) {
            const disasm::Instruction call =
                disasm::disassemble(std::span<const uint8_t>(mem, MEMORY_IMAGE_SIZE), address);
            unit_return = static_cast<uint16_t>(address + call.length);
            unit_stack = cpu.s.v;
        }
    }
}

// The stop due before the instruction at ADDRESS, if any; PC is current.
std::optional<Stop> stop_due(uint16_t address) {
    if (marked[address]) {
        if (temporary == address) return stop_of(StopKind::Go);
        for (const Breakpoint& b : breakpoint_list) {
            if (b.address != address) continue;
            Stop stop = stop_of(StopKind::Breakpoint, b.number);
            if (condition_stops(b.condition, stop)) return stop;
        }
    }
    switch (mode) {
        case Mode::Free: return std::nullopt;
        case Mode::Steps: return steps_left <= 0 ? std::optional<Stop>(stop_of(StopKind::Step)) : std::nullopt;
        case Mode::Over:
            if (unit_running && (!unit_is_call || (address == unit_return && cpu.s.v >= unit_stack))) {
                unit_running = false;
                if (--units_left <= 0) return stop_of(StopKind::Over);
            }
            return std::nullopt;
        case Mode::Next: return stop_of(StopKind::Key);
        case Mode::Out: {
            const Noted& last = history[(history_next + HISTORY_SIZE - 1) % HISTORY_SIZE];
            if (history_count > 0 && is_return(last) && cpu.s.v > out_stack) return stop_of(StopKind::Out);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Hands STOP to the console with the machine stopped at PC.
void enter_stop(const Stop& stop) {
    interrupted = 0;
    pending.armed = false;
    mode = Mode::Free;
    temporary.reset();
    remark();
    stop_handler(stop);
}

[[gnu::noinline]] Look stop_before(const Stop& stop) {
    enter_stop(stop);
    return quitting ? Look::Leave : Look::Run;
}

// Before the instruction at cpu.pc: the stop of a watchpoint the instruction
// before met, then that of a breakpoint or a run command.
[[gnu::always_inline]] inline Look look_before() {
    const uint16_t address = cpu.pc.v;
    if (pending.armed) [[unlikely]] {
        const bool seen = entry_happened();
        if (const std::optional<Stop> stop = watch_stop_due(); stop && seen) return stop_before(*stop);
    }
    bool checked = true;
    if (resume_at) [[unlikely]] {
        checked = *resume_at != address;
        resume_at.reset();
    }
    if (checked && (mode != Mode::Free || marked[address])) {
        if (const std::optional<Stop> stop = stop_due(address)) return stop_before(*stop);
    }
    return Look::Run;
}

bool stop_at_fatal(uint8_t offending);
bool stop_between_passes();
void start_next_pass();

constexpr CpuObserver OBSERVER{
    .look = look_before,
    .started = note,
    .fatal_seen = nullptr,
    .fatal_taken = stop_at_fatal,
    .run_ended = nullptr,
    .between_runs = stop_between_passes,
    .run_starting = start_next_pass,
    .alone = observed_alone<look_before, note>,
};

// The instruction that stopped: the last one noted.
uint16_t stopped_instruction(uint16_t past) {
    if (history_count > 0) return history[(history_next + HISTORY_SIZE - 1) % HISTORY_SIZE].address;
    return static_cast<uint16_t>(past - 1);
}

// A fatal stop is a stop at the instruction: the console may change the
// machine and run on from there, or quit.
bool stop_at_fatal(uint8_t offending) {
    const uint32_t count = cpu.remaining;
    cpu.pc.v = stopped_instruction(cpu.pc.v);
    enter_stop(Stop{StopKind::Fatal, 0, offending, {}, {}, {}});
    if (quitting) leave_execute(cpu.pc.v, cpu.host_flags.v, carried_from_state());
    else run_noted(count);
    return true;
}

// At the end of a pass, before the poll: false ends the loop.
bool stop_between_passes() {
    if (quitting) return false;
    const bool frames_done = frames_left > 0 && --frames_left == 0;
    const std::optional<Stop> watch = watch_stop_due();
    if (watch || frames_done || interrupted != 0) {
        enter_stop(watch ? *watch : stop_of(frames_done ? StopKind::Frame : StopKind::Interrupted));
        resume_at = cpu.pc.v;
        if (quitting) return false;
    }
    return true;
}

void start_next_pass() {
    ++pass;
    arm_interrupt_entry();
}

void note_interrupt(int) { interrupted = 1; }

// Takes the breakpoint or watchpoint NUMBER out of LIST, which holds them in
// the order of their numbers; nothing when it is not there.
template <typename Entry>
std::optional<Entry> take_numbered(std::vector<Entry>& list, int number) {
    const auto found =
        std::lower_bound(list.begin(), list.end(), number, [](const Entry& e, int n) { return e.number < n; });
    if (found == list.end() || found->number != number) return std::nullopt;
    Entry taken = std::move(*found);
    list.erase(found);
    return taken;
}

void set_mode(Mode next) {
    mode = next;
    frames_left = 0;
    unit_running = false;
}

}  // namespace

void start_engine(StopHandler stops, const SymbolTable& symbols) {
    attach_observer(OBSERVER);
    // The engine looks at each instruction for as long as it is attached, so
    // that the history holds the last instructions run whatever ran them: a
    // free run, a step or a stop by the window's key.
    watch_instructions(OBSERVER, true);
    engine_on = true;
    stop_handler = stops;
    condition_symbols = &symbols;
    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &earlier_interrupt);
}

bool finish_engine() {
    const bool written = end_trace();
    pass = 1;
    detach_observer(OBSERVER);
    if (engine_on) sigaction(SIGINT, &earlier_interrupt, nullptr);
    engine_on = false;
    interrupted = 0;
    set_mode(Mode::Free);
    quitting = false;
    temporary.reset();
    breakpoint_list.clear();
    next_number = 1;
    clear_watchpoints();
    next_watch_number = 1;
    pending = Pending{};
    resume_at.reset();
    history_next = 0;
    history_count = 0;
    remark();
    return written;
}

bool start_trace(const char* path) {
    if (!end_trace() || !trace::start_frame_trace(path, pass, pass)) return false;
    tracing = true;
    return true;
}

bool end_trace() {
    if (!tracing) return true;
    tracing = false;
    return trace::finish_frame_trace();
}

bool trace_running() { return tracing; }

bool front_end_trace_running() { return !tracing && trace::frame_trace_running(); }

void stop_at_start() {
    enter_stop(stop_of(StopKind::Start));
    resume_at = cpu.pc.v;
    arm_interrupt_entry();
}

void run_free(std::optional<uint16_t> until) {
    set_mode(Mode::Free);
    temporary = until;
    remark();
}

void run_steps(long count) {
    set_mode(Mode::Steps);
    steps_left = count;
}

void run_over(long count) {
    set_mode(Mode::Over);
    units_left = count;
}

void run_out() {
    set_mode(Mode::Out);
    out_stack = cpu.s.v;
}

void run_frames(long count) {
    set_mode(Mode::Free);
    frames_left = count;
}

void stop_at_next_instruction() {
    set_mode(Mode::Next);
}

void request_quit() { quitting = true; }

bool quit_requested() { return quitting; }

bool take_interrupt() {
    const bool seen = interrupted != 0;
    interrupted = 0;
    return seen;
}

int set_breakpoint(uint16_t address, const std::string& condition) {
    breakpoint_list.push_back(Breakpoint{next_number, address, condition});
    remark();
    return next_number++;
}

const Breakpoint* breakpoint_at(uint16_t address) {
    if (!marked[address]) return nullptr;
    const auto found = std::find_if(breakpoint_list.begin(), breakpoint_list.end(),
                                    [address](const Breakpoint& b) { return b.address == address; });
    return found == breakpoint_list.end() ? nullptr : &*found;
}

bool clear_breakpoint(int number) {
    if (!take_numbered(breakpoint_list, number)) return false;
    remark();
    return true;
}

void clear_breakpoints() {
    breakpoint_list.clear();
    remark();
}

const std::vector<Breakpoint>& breakpoints() { return breakpoint_list; }

int set_watchpoint(const Watchpoint& watch) {
    watchpoint_list.push_back(watch);
    watchpoint_list.back().number = next_watch_number;
    count_watch(watch, 1);
    return next_watch_number++;
}

bool clear_watchpoint(int number) {
    const std::optional<Watchpoint> taken = take_numbered(watchpoint_list, number);
    if (taken) count_watch(*taken, -1);
    return taken.has_value();
}

void clear_watchpoints() {
    watchpoint_list.clear();
    watching_reads.fill(0);
    watching_writes.fill(0);
    watched.fill(0);
}

const std::vector<Watchpoint>& watchpoints() { return watchpoint_list; }

std::vector<uint16_t> recent_instructions(long count) {
    const std::size_t taken = std::min<std::size_t>(history_count, count < 0 ? 0 : static_cast<std::size_t>(count));
    std::vector<uint16_t> addresses;
    for (std::size_t i = taken; i > 0; --i)
        addresses.push_back(history[(history_next + HISTORY_SIZE - i) % HISTORY_SIZE].address);
    return addresses;
}

}  // namespace debugger

}  // namespace torvex
