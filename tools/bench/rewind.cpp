// The rewind of a ROM set: N passes with the program's frame skip, the
// state at the start of each kept as the run loop keeps it, then every kept
// pass stepped back through. The cost of a kept pass beside the pass itself,
// the cost of a step back, and what an emulated minute takes in the buffer.
#include <chrono>
#include <cstdio>

#include "core/machine_state.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/start_up.hpp"
#include "services/state/rewind.hpp"
#include "tools/bench/benches.hpp"
#include "video/frame.hpp"
#include "video/readout.hpp"

namespace bench {
namespace {

using namespace torvex;

constexpr double PASSES_PER_MINUTE = 3600;
// About what the window runs without the board's pace.
constexpr double WINDOW_PASSES_PER_SECOND = 312;

using Microseconds = std::chrono::duration<double, std::micro>;

}  // namespace

int run_rewind(uint32_t passes, const std::string& rom_directory) {
    if (const int status = start_offscreen_machine(rom_directory); status != 0) return status;
    rewind_reset(true);
    const FrameLoopIo io{draw_frame, draw_speed_readout, poll_nothing_held};

    Microseconds recording{0}, running{0};
    for (uint32_t pass = 0; pass < passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        rewind_record();
        const auto recorded = std::chrono::steady_clock::now();
        frame_pass(io);
        running += std::chrono::steady_clock::now() - recorded;
        recording += recorded - start;
    }
    const std::size_t kept = rewind_passes(), bytes = rewind_bytes();

    const auto start = std::chrono::steady_clock::now();
    uint32_t steps = 0;
    while (rewind_passes() > 1 && rewind_step_back()) ++steps;
    const Microseconds stepping = std::chrono::steady_clock::now() - start;
    end_machine();
    rewind_reset(false);
    if (kept < 2) {
        std::fprintf(stderr, "torvex-bench: %zu passes kept of %u\n", kept, passes);
        return 1;
    }

    // The newest pass is kept whole, each one before it as its delta.
    const double delta_bytes = static_cast<double>(bytes - MACHINE_STATE_BYTES) / static_cast<double>(kept - 1);
    const double per_pass = recording.count() / passes;
    std::printf("%u passes kept: %.2f us a kept pass beside %.2f us a pass; %.2f ms a second at %.0f passes a second\n",
                passes, per_pass, running.count() / passes, per_pass * WINDOW_PASSES_PER_SECOND / 1000,
                WINDOW_PASSES_PER_SECOND);
    std::printf("%u steps back: %.2f us a step\n", steps, stepping.count() / steps);
    std::printf("%.0f bytes per emulated minute (%zu passes kept in %zu bytes)\n",
                MACHINE_STATE_BYTES + delta_bytes * (PASSES_PER_MINUTE - 1), kept, bytes);
    return 0;
}

}  // namespace bench
