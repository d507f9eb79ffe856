#include "frontends/web/web_machine.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "core/torvex.hpp"
#include "frontends/web/web_frames.hpp"
#include "frontends/web/web_input.hpp"
#include "frontends/web/web_messages.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/sampled_input.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "services/session/start_up.hpp"
#include "services/session/video_start.hpp"
#include "services/state/rewind.hpp"

namespace web {
namespace {

using namespace torvex;

// The rewind's bytes: the board test's passes take some forty bytes each,
// a game's more; the page's memory grows as they come.
constexpr std::size_t PAGE_REWIND_BUDGET = 32u << 20;

bool loaded = false;
long passes_run = 0;

// The fatal stop's report, as the program writes it on its console.
void show_fatal_stop() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* report = open_memstream(&text, &size);
    if (report != nullptr) {
        report_fatal_stop(report);
        std::fclose(report);
        show_message(text);
    }
    std::free(text);
}

}  // namespace

bool start_machine_of(const GivenRomSet& set) {
    loaded = false;
    passes_run = 0;
    if (load_machine(set, stdout) != 0) return false;
    // The progress line ends: the browser's console shows whole lines.
    std::fputc('\n', stdout);
    if (!video_started() && !start_own_video(stdout)) {
        end_machine();
        return false;
    }
    reset_machine();
    start_page_input();
    take_screenshots_on_page();
    rewind_reset(true, PAGE_REWIND_BUDGET);
    loaded = true;
    show_picture();
    return true;
}

}  // namespace web

// Up to N passes as the runner's --frames counts them, each drawn one on the
// canvas; fewer when a look at the keys awaits a hot key's release (the
// page's events change the keys between two calls) or a fatal stop ends
// them, its report shown. The passes run since the set was loaded.
extern "C" EMSCRIPTEN_KEEPALIVE long torvex_web_run_passes(long n) {
    using namespace torvex;
    // A fatal stop holds until a reset, a state loaded or another set.
    if (!web::loaded || fatal_stop_seen().stopped) return web::passes_run;
    for (long done = 0; done < n;) {
        const RunStep step = run_step(web::PAGE_PASSES);
        if (step.passed) {
            ++done;
            ++web::passes_run;
        }
        if (step.end == RunEnd::FatalStop) {
            web::show_fatal_stop();
            break;
        }
        if (!step.passed && sampled_input_awaits_release()) break;
    }
    return web::passes_run;
}

// A 1/60 s tick of the page's clock: the speed readout's second.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_tick() { torvex::tick(); }

// Whether the fast-forward key was held at the last poll.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_fast_forward_held() { return torvex::fast_forward_held(); }

// The settings, as the page's controls show them: the frame skip (passes a
// drawn one takes, 1 to 10), the pause, the background.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_frame_skip() { return torvex::settings().frame_skip; }
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_paused() { return torvex::settings().paused; }
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_background() { return torvex::settings().background; }

extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_change_settings(int frame_skip, int paused, int background) {
    torvex::Settings chosen = torvex::settings();
    chosen.frame_skip = frame_skip;
    chosen.paused = paused != 0;
    chosen.background = background != 0;
    torvex::change_settings(chosen);
}

// The board's reset line, as the reset key gives it.
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_reset() { torvex::reset_processor(); }

// The 64 KB memory image, as the runner's --dump-ram writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* torvex_web_memory() { return torvex::memory().data(); }

