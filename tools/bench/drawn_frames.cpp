// A whole ROM set with every pass drawn: the interpreter, the composition of
// each frame into the memory bitmaps and the stand-in screen, and the input
// bytes; no display, so no palette wait. Or the same with every cell of the
// tile layers drawn again each frame, as for a program that rewrites all
// of its tilemaps every frame.
#include <chrono>
#include <cstdio>

#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/start_up.hpp"
#include "services/session/video_start.hpp"
#include "tools/bench/benches.hpp"
#include "video/frame.hpp"
#include "video/layers.hpp"
#include "video/readout.hpp"

namespace bench {

using namespace torvex;

int start_offscreen_machine(const std::string& rom_directory) {
    if (load_machine(rom_directory, stdout) != 0) return START_UP_FAILED;
    std::putchar('\n');
    reset_machine();
    return start_own_video(stdout) ? 0 : VIDEO_OUT_OF_MEMORY_STATUS;
}

namespace {

void draw_every_cell() {
    forget_drawn_layers();
    draw_frame();
}

int run_frames(uint32_t frames, const std::string& rom_directory, void (*draw)()) {
    if (const int status = start_offscreen_machine(rom_directory); status != 0) return status;
    frame_skip = 1;
    const FrameLoopIo io{draw, draw_speed_readout, poll_nothing_held};

    const auto start = std::chrono::steady_clock::now();
    for (uint32_t pass = 0; pass < frames; ++pass) frame_pass(io);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    end_machine();
    std::printf("%u frames drawn in %.3f s\n", frames, elapsed.count());
    std::printf("%.0f frames per second\n", frames / elapsed.count());
    return 0;
}

}  // namespace

int run_drawn_frames(uint32_t frames, const std::string& rom_directory) {
    return run_frames(frames, rom_directory, draw_frame);
}

int run_redrawn_frames(uint32_t frames, const std::string& rom_directory) {
    return run_frames(frames, rom_directory, draw_every_cell);
}

}  // namespace bench
