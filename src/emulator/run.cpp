#include "emulator/run.hpp"

#include "cpu/cpu.hpp"
#include "emulator/stop_signals.hpp"

RunEnd run_passes(const FrameLoopIo& io, long passes) {
    for (long pass = 0; passes < 0 || pass < passes; ++pass) {
        const bool go_on = frame_pass(io);
        if (fatal_stop.stopped) return RunEnd::FatalStop;
        // A signal may have ended a poll's wait for a key's release as well.
        if (stop_signal() != 0) return RunEnd::Signalled;
        if (!go_on) return RunEnd::Quit;
    }
    return RunEnd::PassesDone;
}
