// The signals that ask a run to end: SIGINT, SIGTERM and SIGHUP end the
// frame loop at the next pass, and the front end shuts down as after its
// quit key, with 128 + the signal's number. SIGQUIT keeps its own default.
#pragma once

// In place of the graphics library's own handlers, which tear the display
// down from inside the signal, whatever the program is doing: installed once
// the library is started.
void install_stop_signals();

// The signal that asked the run to end, or 0.
int stop_signal();

constexpr int signal_exit_status(int signal) { return 128 + signal; }
