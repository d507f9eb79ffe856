// Running the machine: passes until the poll quits, the processor comes to
// a fatal stop, a signal asks the run to end or the passes asked for are
// done. With the rewind on, the state at the start of every pass is kept;
// while the rewind key is held, a pass steps one state back instead and
// shows it, and the run goes on from there once released.
//
// Between two passes the front end polls. A poll whose hot key acts on its
// release awaits that release: its next look is the next step, with no pass
// between, so that a front end that cannot block (one frame of a host's at
// a time) runs step by step, and one that can runs them all in a row.
#pragma once

#include <optional>

#include "services/input/hot_keys.hpp"

namespace torvex {

enum class RunEnd { Quit, FatalStop, Signalled, PassesDone };

// What a front end does at the edges of each pass; every routine is needed.
struct PassHooks {
    // A pass that the frame skip draws, or a rewind's step back, is over:
    // the picture is new (when the video runs) and may be shown.
    void (*shown)();
    // A pass that drew nothing wrote the speed readout on the picture.
    void (*readout_written)();
    // A look at the input between two passes.
    PollStep (*poll)();
};

struct RunStep {
    bool passed;                 // a pass ran (or a rewind's step back was shown)
    std::optional<RunEnd> end;   // how the run ended, when it did
};

// One step: a pass and the first look of the poll after it, or, while a
// look awaits a key's release, the next look alone.
RunStep run_step(const PassHooks& hooks);

// Steps until the run ends: at most PASSES passes (the looks of the last
// one's poll included); with none given (or a negative count), as many as
// the run takes.
RunEnd run_passes(const PassHooks& hooks, long passes = -1);

// The poll of a run without keys or joystick: every input of the board
// released, and the run goes on.
PollStep poll_released_input();

// How a run that quits ends: as Signalled when a signal asked for the quit
// (at the debugger's prompt, say).
RunEnd quit_end();

}  // namespace torvex
