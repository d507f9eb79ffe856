// The fatal stop as the front ends end with it: the report of the byte, the
// register dump, and the exit status.
#pragma once

#include <cstdio>

namespace torvex {

// The exit status of a fatal stop: the offending byte, except that a stop on
// byte 0 must not read as a success.
constexpr int FATAL_STOP_ON_ZERO_STATUS = 255;
constexpr int fatal_stop_exit_status(int offending) { return offending == 0 ? FATAL_STOP_ON_ZERO_STATUS : offending; }

// Writes "Op ilegal = XX" and the registers as the stop left them (no line
// end after the last); returns the exit status.
int report_fatal_stop(std::FILE* out);

}  // namespace torvex
