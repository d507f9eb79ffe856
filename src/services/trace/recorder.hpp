// The trace file: one line per executed instruction with the registers after
// it, one per IRQ taken and one per bank switch (the format is described
// in docs/files.md).
#pragma once

#include "cpu/state.hpp"

namespace torvex {

namespace trace {

// Creates the file; false when it cannot be.
bool open_trace(const char* path);

// A traced pass is about to start. The IRQ it may take first shows at its
// first instruction, as a moved stack pointer.
void begin_pass(long number);

// Completes the pending line with the registers as they are now and notes a
// bank switch.
void complete_pending();

// The instruction at ADDRESS runs now.
void instruction_started(uint16_t address);

// Completes the pending line and writes out what is buffered.
void flush_trace();

// Completes the pending line and closes the file; false when it could not be
// written. Nothing when no trace is open.
bool close_trace();

}  // namespace trace

}  // namespace torvex
