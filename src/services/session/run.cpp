#include "services/session/run.hpp"

#include "cpu/cpu.hpp"
#include "cpu/observers.hpp"
#include "services/state/rewind.hpp"
#include "services/session/stop_signals.hpp"

namespace torvex {

namespace {

// A pass of the rewind: one state back, drawn whatever the frame skip, so
// that the way back is shown as it goes.
bool rewind_pass(const FrameLoopIo& io) {
    rewind_step_back();
    io.draw_frame();
    return poll_observed(io.poll_input);
}

// A pass of the machine, its state at the start kept first: the one a step
// back returns to.
bool kept_pass(const FrameLoopIo& io) {
    rewind_record();
    return frame_pass(io);
}

}  // namespace

RunEnd run_passes(const FrameLoopIo& io, long passes) {
    for (long pass = 0; passes < 0 || pass < passes; ++pass) {
        const bool go_on = rewind_on() && rewind_held() ? rewind_pass(io) : kept_pass(io);
        if (fatal_stop.stopped) return RunEnd::FatalStop;
        // A signal may have ended a poll's wait for a key's release as well.
        if (!go_on || stop_signal() != 0) return quit_end();
    }
    return RunEnd::PassesDone;
}

RunEnd quit_end() { return stop_signal() != 0 ? RunEnd::Signalled : RunEnd::Quit; }

}  // namespace torvex
