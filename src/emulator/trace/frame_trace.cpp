#include "emulator/trace/frame_trace.hpp"

#include "cpu/cpu.hpp"
#include "emulator/trace/recorder.hpp"
#include "emulator/trace/traced_table.hpp"

namespace trace {

namespace {

bool active = false;
long first_traced_pass = 1;
long pass = 1;  // the pass that runs, or the next one between passes
bool (*real_poll)() = nullptr;
CpuStopRoutine real_stop = nullptr;

void start_pass() {
    if (pass == first_traced_pass) install_traced_table();
    if (pass >= first_traced_pass) begin_pass(pass);
}

// The poll ends a pass: its last instruction is complete, and what the poll
// does (a reset, a snapshot loaded) comes before the next pass starts.
bool poll_between_passes() {
    if (!active) return real_poll();
    if (pass >= first_traced_pass) complete_pending();
    const bool go_on = real_poll();
    ++pass;
    start_pass();
    return go_on;
}

void stop_after_trace(uint8_t offending, const CpuState& state) {
    flush_trace();
    real_stop(offending, state);
}

}  // namespace

bool start_frame_trace(const char* path, long from_pass, FrameLoopIo& io) {
    if (!open_trace(path)) return false;
    active = true;
    first_traced_pass = from_pass < 1 ? 1 : from_pass;
    pass = 1;
    real_poll = io.poll_input;
    io.poll_input = poll_between_passes;
    real_stop = cpu_stop_routine;
    cpu_stop_routine = stop_after_trace;
    start_pass();
    return true;
}

bool finish_frame_trace() {
    if (!active) return true;
    active = false;
    restore_real_table();
    cpu_stop_routine = real_stop;
    return close_trace();
}

}  // namespace trace
