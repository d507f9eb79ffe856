#include "emulator/run.hpp"

#include "cpu/cpu.hpp"
#include "emulator/stop_signals.hpp"

RunEnd run_passes(const FrameLoopIo& io, long passes) {
    for (long pass = 0; passes < 0 || pass < passes; ++pass) {
        if (!frame_pass(io)) return fatal_stop.stopped ? RunEnd::FatalStop : RunEnd::Quit;
        if (stop_signal() != 0) return RunEnd::Signalled;
    }
    return RunEnd::PassesDone;
}
