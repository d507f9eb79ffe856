// A trace of the frame loop's passes: the traced routines go in at the start
// of the first traced pass, each pass ends with its last line complete, and a
// fatal stop writes the instruction that stopped the run before the stop
// routine ends it. Without a trace nothing here runs.
#pragma once

#include "machine/frame_loop.hpp"

namespace trace {

// Traces the passes from FROM_PASS (1 is the first) on into PATH, wrapping
// the poll of IO and the fatal stop routine. False when the file cannot be
// created.
bool start_frame_trace(const char* path, long from_pass, FrameLoopIo& io);

// Completes and closes the trace, puts the real routines and the stop
// routine back; false when the file could not be written. Nothing when no
// trace runs.
bool finish_frame_trace();

}  // namespace trace
