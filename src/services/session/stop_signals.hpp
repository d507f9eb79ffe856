// The signals that ask a run to end: SIGINT, SIGTERM and SIGHUP end the
// frame loop at the next pass, and the front end shuts down as after its
// quit key, with 128 + the signal's number. SIGQUIT keeps its own default.
#pragma once

namespace torvex {

// From the first line of a front end's main, before any thread is started:
// the stop signals (and SIGQUIT) wait, blocked, until install_stop_signals,
// so that one that comes during the start-up neither ends the program by
// its default action nor runs the graphics library's own handlers. The
// threads started meanwhile (the library's) keep them blocked for good:
// only the main thread takes them. A write beyond a file-size limit fails
// (EFBIG) as a full disk does, instead of ending the program.
void hold_stop_signals();

// The stop signal that came while they are held, or 0.
int held_stop_signal();

// In place of the graphics library's own handlers, which tear the display
// down from inside the signal, whatever the program is doing: installed once
// the library is started. Ends the holding: a signal that came meanwhile is
// taken now.
void install_stop_signals();

// The signal that asked the run to end, or 0.
int stop_signal();

constexpr int signal_exit_status(int signal) { return 128 + signal; }

}  // namespace torvex
