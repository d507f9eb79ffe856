#include "services/trace/frame_trace.hpp"

#include "cpu/observers.hpp"
#include "services/trace/recorder.hpp"

namespace torvex {

namespace trace {

namespace {

bool active = false;
long first_traced_pass = 1;
long pass = 1;  // the pass that runs, or the next one between passes

void start_pass();

// A pass ends at the poll: its last instruction is complete, and what the
// poll does (a reset, a snapshot loaded) comes before the next pass starts.
void complete_pass() {
    if (pass >= first_traced_pass) complete_pending();
}

void next_pass() {
    ++pass;
    start_pass();
}

constexpr CpuObserver OBSERVER{
    .look = nullptr,
    .started = instruction_started,
    .fatal_seen = flush_trace,
    .fatal_taken = nullptr,
    .run_ended = complete_pass,
    .between_runs = nullptr,
    .run_starting = next_pass,
};

void start_pass() {
    if (pass == first_traced_pass) watch_instructions(OBSERVER, true);
    if (pass >= first_traced_pass) begin_pass(pass);
}

}  // namespace

bool start_frame_trace(const char* path, long from_pass, long now) {
    if (active || !open_trace(path)) return false;
    attach_observer(OBSERVER);
    active = true;
    first_traced_pass = from_pass < 1 ? 1 : from_pass;
    pass = now;
    start_pass();
    return true;
}

bool finish_frame_trace() {
    if (!active) return true;
    active = false;
    detach_observer(OBSERVER);
    return close_trace();
}

bool frame_trace_running() { return active; }

}  // namespace trace

}  // namespace torvex
