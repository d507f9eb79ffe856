#include "emulator/run.hpp"

#include "cpu/cpu.hpp"

RunEnd run_passes(const FrameLoopIo& io, long passes) {
    if (passes < 0) {
        frame_loop(io);
    } else {
        long pass = 0;
        while (pass < passes && frame_pass(io)) ++pass;
        if (pass == passes) return RunEnd::PassesDone;
    }
    return fatal_stop.stopped ? RunEnd::FatalStop : RunEnd::Quit;
}
