// The frame loop: per pass the frame interrupt and the instruction budget,
// a drawn frame on every frame_skip-th pass, the input poll, and about once a
// second the three-figure speed readout.
#pragma once

#include <atomic>
#include <cstdint>

namespace torvex {

constexpr uint32_t INSTRUCTIONS_PER_FRAME = 16384;
// The most passes of one drawn frame.
constexpr int32_t FRAME_SKIP_MAX = 10;
// 1/60 s in whole milliseconds, truncated: the tick runs at 62.5 per second.
constexpr int TICK_PERIOD_MS = static_cast<int>(1.0 / 60 * 1000.0);
// The readout is due once more ticks than this have passed.
constexpr int READOUT_TICKS = 60;

extern int32_t frame_number;
extern int32_t frame_skip;
extern bool paused;
// Asked for by the frame advance: the next pass, while paused, runs the
// processor and is drawn whatever the frame skip; cleared by that pass.
// Not part of the machine's state.
extern bool advance_one_pass;
extern int32_t frames_run;
extern int32_t frames_run_average;
extern int32_t frames_drawn;
// The background switch: when false the drawn frames neither draw nor show
// the background layer. Toggled by a hot key.
extern bool layer_enabled;
// The only variable shared with the timer's thread.
extern std::atomic<int> tick_count;

// The periodic routine of the timer.
void timer_tick();

// What a pass does at the edges: drawing, showing the readout text, polling
// the input (false ends the loop).
struct FrameLoopIo {
    void (*draw_frame)();
    void (*show_readout)(const char* text);
    bool (*poll_input)();
};

// Puts the loop's counters back to their start values.
void frame_loop_reset();

// One pass of the loop; false when the input poll asked to quit, or when the
// processor came to a fatal stop (fatal_stop): that pass ends there, before
// its drawing, its counters and its poll. The poll runs through the
// observers' edges between two runs (cpu/observers.hpp).
bool frame_pass(const FrameLoopIo& io);

// The pass without its poll (io.poll_input is not called): false at a fatal
// stop. Its caller runs the observers' edges.
bool frame_pass_run(const FrameLoopIo& io);
}  // namespace torvex
