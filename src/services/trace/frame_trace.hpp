// A trace of the frame loop's passes, seen as an observer of the machine
// (cpu/observers.hpp): it watches the instructions from the start of the
// first traced pass on, each pass ends with its last line complete, and a
// fatal stop writes the instruction that stopped the run before anything
// else sees the stop. Without a trace nothing here runs.
#pragma once

namespace torvex {

namespace trace {

// Traces the passes from FROM_PASS (1 is the first) on into PATH, the pass
// that runs now being NOW (1 before the first). False when the file cannot
// be created, or when a trace runs already.
bool start_frame_trace(const char* path, long from_pass, long now);

// Completes and closes the trace and leaves the machine unobserved by it;
// false when the file could not be written. Nothing when no trace runs.
bool finish_frame_trace();

bool frame_trace_running();

}  // namespace trace

}  // namespace torvex
