/*
 * Runs the machine one frame per pass and keeps the counts behind the speed readout. A pass raises
 * the interrupt, spends the instruction budget, draws when due and then counts itself; frame_pass
 * polls the input after it unless a fatal stop ended it. While paused the processor rests, but
 * passes still draw, count and poll.
 */
#include "machine/frame_loop.hpp"

#include <cstdio>

#include "cpu/cpu.hpp"
#include "cpu/observers.hpp"
#include "machine/bank.hpp"
#include "machine/counters.hpp"

namespace torvex {

int32_t frame_number = 1;
int32_t frame_skip = 5;
bool paused = false;
bool advance_one_pass = false;
bool layer_enabled = true;
int32_t frames_run = 0;
int32_t frames_run_average = 0;
int32_t frames_drawn = 0;
std::atomic<int> tick_count{0};

namespace {

// Three figures of up to eleven characters, two slashes, two blanks.
char speed_readout[48];

}  // namespace

void timer_tick() { tick_count.fetch_add(1, std::memory_order_relaxed); }

void frame_loop_reset() {
    frame_number = 1;
    frame_skip = 5;
    paused = false;
    advance_one_pass = false;
    layer_enabled = true;
    frames_run = 0;
    frames_run_average = 0;
    frames_drawn = 0;
    tick_count = 0;
}

bool frame_pass_run(const FrameLoopIo& io) {
    const bool advancing = paused && advance_one_pass;
    // Cleared even when not paused, so a request made while running does not linger until a later
    // pause.
    advance_one_pass = false;
    if (!paused || advancing) {
        cpu_irq();
        cpu_execute(INSTRUCTIONS_PER_FRAME);
        // Nothing of the pass follows the stop: what it leaves is what the
        // machine looked like when it stopped.
        if (fatal_stop.stopped) return false;
    }
    if (advancing || frame_number % frame_skip == 0) {
        io.draw_frame();
        count_up(frames_drawn);
    }
    count_up(frames_run);
    count_up(frame_number);
    if (tick_count > READOUT_TICKS) {
        tick_count = 0;
        // Averages the old average with the new count, in 64 bits so that the sum cannot overflow:
        // from 0, two readouts of 60 passes give 30, then 45.
        frames_run_average = static_cast<int32_t>((int64_t{frames_run_average} + frames_run) / 2);
        frames_run = 0;
        const int32_t drawn = frames_drawn;
        frames_drawn = 0;
        std::snprintf(speed_readout, sizeof speed_readout, "%d/%d/%d  ", frames_run_average, drawn,
                      bank_switch_count / 60);
        bank_switch_count = 0;
        io.show_readout(speed_readout);
    }
    return true;
}

bool frame_pass(const FrameLoopIo& io) { return frame_pass_run(io) && poll_observed(io.poll_input); }
}  // namespace torvex
