// The headless runner's --trace file: the trace of the frame loop's passes,
// with the runner's message when the file cannot be written.
#pragma once

namespace headless {

// Starts the trace from pass FROM_PASS on; false, with the reason on
// standard error, when PATH cannot be created.
bool start_trace_output(const char* path, long from_pass);

// Ends the trace; false, with the reason on standard error, when the file
// could not be written. True when no trace runs.
bool finish_trace_output();

}  // namespace headless
