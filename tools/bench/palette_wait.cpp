// How long a palette load waits in the program's window. The window is set
// up as the program sets it up (the timer and its tick first, then the 8-bit
// 320 x 240 window), since the library paces its refresh wait by the timer.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "machine/frame_loop.hpp"
#include "tools/bench/benches.hpp"

namespace bench {

using namespace torvex;

int run_palette_wait(uint32_t loads) {
    if (std::getenv("DISPLAY") == nullptr || allegro_init() != 0) {
        std::fprintf(stderr, "torvex-bench: no display for the window\n");
        return 1;
    }
    install_timer();
    install_int(timer_tick, TICK_PERIOD_MS);
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 320, 560) != 0) {
        std::fprintf(stderr, "torvex-bench: the window cannot be set up: %s\n", allegro_error);
        return 1;
    }
    PALETTE palette;
    get_palette(palette);
    double longest = 0;
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t load = 0; load < loads; ++load) {
        const auto before = std::chrono::steady_clock::now();
        palette[0].r = static_cast<unsigned char>(load % 64);
        set_palette(palette);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        if (took.count() > longest) longest = took.count();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::printf("longest load %.2f ms\n", longest);
    std::printf("%.2f ms per palette load\n", elapsed.count() / loads);
    return 0;
}

}  // namespace bench
