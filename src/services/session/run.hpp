// Running the machine: passes of the frame loop until the poll quits, the
// processor comes to a fatal stop, a signal asks the run to end or the
// passes asked for are done. With the rewind on, the state at the start of
// every pass is kept; while the rewind key is held, a pass steps one state
// back instead and draws it, and the run goes on from there once released.
#pragma once

#include "machine/frame_loop.hpp"

namespace torvex {

enum class RunEnd { Quit, FatalStop, Signalled, PassesDone };

// At most PASSES passes; with none given (or a negative count), as many as
// the run takes.
RunEnd run_passes(const FrameLoopIo& io, long passes = -1);

// How a run that quits ends: as Signalled when a signal asked for the quit
// (at the debugger's prompt, say).
RunEnd quit_end();

}  // namespace torvex
