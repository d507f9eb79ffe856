// The engine of the debugger: it runs the machine until a stop is due and
// then hands the stop to the console, which resumes it with one of the run
// commands. A breakpoint stops before the instruction at its address runs.
// The engine is an observer of the machine (cpu/observers.hpp): it watches
// every instruction while it is attached, and keeps the last 1,024 in its
// history; without it the interpreter's own routines run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/debugger/accesses.hpp"
#include "services/debugger/expression.hpp"
#include "services/debugger/symbols.hpp"

namespace torvex {

namespace debugger {

// Interrupted: SIGINT (Ctrl-C) while the machine ran, seen at the end of the
// pass. Key: the window's debugger key, at the next instruction.
enum class StopKind { Start, Breakpoint, Watchpoint, Step, Over, Out, Go, Frame, Fatal, Interrupted, Key };

// The bytes of a watch report shown with their values.
constexpr std::size_t SHOWN_BYTES = 8;

// What a watchpoint saw: the access, cut to the bytes of it in the watched
// range, and those bytes before and after the instruction.
struct WatchReport {
    // Where the instruction that made the access starts; none for the
    // interrupt entry.
    std::optional<uint16_t> instruction;
    Access access;
    std::array<uint8_t, SHOWN_BYTES> before{};
    std::array<uint8_t, SHOWN_BYTES> after{};
};

struct Stop {
    StopKind kind = StopKind::Start;
    // The breakpoint's or the watchpoint's number.
    int number = 0;
    // For a fatal stop: the byte the interpreter has no routine for.
    uint8_t offending = 0;
    WatchReport watch;
    // A breakpoint's or watchpoint's condition that could not be evaluated
    // (it stops, so that it is seen), and why; empty otherwise.
    std::string failed_condition;
    Evaluation failure;
};

// Runs the console while the machine is stopped; it returns once a run
// command (or quit) has been given.
using StopHandler = void (*)(const Stop& stop);

struct Breakpoint {
    int number = 0;
    uint16_t address = 0;
    // Empty for a breakpoint without a condition.
    std::string condition;
};

// Watches LENGTH bytes from START, going on from 0x0000 past 0xFFFF.
struct Watchpoint {
    int number = 0;
    uint16_t start = 0;
    uint32_t length = 1;
    bool reads = false;
    bool writes = false;
    std::string condition;
};

// Attaches the engine as an observer, which sees the passes end and the
// fatal stops, and takes SIGINT, which then stops the machine instead of
// ending the run; STOPS is the console. The symbols are those the
// conditions of breakpoints read.
void start_engine(StopHandler stops, const SymbolTable& symbols);

// Detaches the engine and forgets the breakpoints, the history and the run
// command; ends its trace. False when the trace could not be written.
bool finish_engine();

// The stop before the first pass: hands it to the console, then runs the
// machine as the command given there asks.
void stop_at_start();

// The run commands: each resumes the machine from its stop.
void run_free(std::optional<uint16_t> until);
void run_steps(long count);
void run_over(long count);
void run_out();
void run_frames(long count);
// The debugger key: stops the machine at the next instruction.
void stop_at_next_instruction();
void request_quit();
bool quit_requested();
// Whether SIGINT came since the machine stopped (or since the last look),
// which it then forgets: at the prompt, a Ctrl-C drops the line being read.
bool take_interrupt();

// The breakpoint's number.
int set_breakpoint(uint16_t address, const std::string& condition);
// The breakpoint at ADDRESS, or nullptr.
const Breakpoint* breakpoint_at(uint16_t address);
// False when no breakpoint has that number.
bool clear_breakpoint(int number);
void clear_breakpoints();
const std::vector<Breakpoint>& breakpoints();

// The watchpoint's number. A watchpoint stops after the instruction (or the
// interrupt entry) that read or wrote a byte of its range, when its
// condition holds then.
int set_watchpoint(const Watchpoint& watch);
// False when no watchpoint has that number.
bool clear_watchpoint(int number);
void clear_watchpoints();
const std::vector<Watchpoint>& watchpoints();

// The instruction trace (the headless runner's --trace format) from the
// stop on, the history kept while it runs: false when PATH cannot be
// created. Ending it completes and closes the file; false when it could not
// be written, true when no trace runs. The machine has one trace: while a
// front end's runs (the runner's --trace), the engine can neither start nor
// end one.
bool start_trace(const char* path);
bool end_trace();
bool trace_running();
bool front_end_trace_running();

// The addresses of the last COUNT instructions run under the engine's
// routines, oldest first.
std::vector<uint16_t> recent_instructions(long count);

}  // namespace debugger

}  // namespace torvex
