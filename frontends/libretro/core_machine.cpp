#include "frontends/libretro/core_machine.hpp"

#include "common/console_texts.hpp"
#include "cpu/cpu.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "services/session/start_up.hpp"
#include "services/session/video_start.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"
#include "video/frame.hpp"
#include "video/palette.hpp"
#include "frontends/libretro/captured_text.hpp"
#include "frontends/libretro/pad_input.hpp"
#include "frontends/libretro/screen_pixels.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

bool loaded = false;
CoreOptions options;
bool drawn = false;

void draw_and_note() {
    draw_frame();
    drawn = true;
}

void show_nothing(const char*) {}

constexpr FrameLoopIo CORE_FRAME_LOOP_IO{draw_and_note, show_nothing, poll_pads};

void apply_options() {
    frame_skip = options.passes;
    layer_enabled = options.background;
}

std::string fatal_stop_report() {
    CapturedText report;
    if (report.stream() != nullptr) report_fatal_stop(report.stream());
    return report.text();
}

}  // namespace

bool load_core_machine(const std::string& folder, std::string& said) {
    CapturedText messages;
    if (messages.stream() == nullptr) {
        said = TEXT_CORE_NO_MEMORY;
        return false;
    }
    if (load_machine(folder, messages.stream(), messages.stream()) != 0) {
        // The files read before the one that failed are released too.
        end_machine();
        said = messages.text();
        return false;
    }
    const VideoStart video = start_offscreen_video(messages.stream());
    said = messages.text();
    if (video != VideoStart::Started) {
        offscreen_video_end();
        end_machine();
        return false;
    }
    hold_pads(0, 0);
    reset_machine();
    apply_options();
    loaded = true;
    return true;
}

void unload_core_machine() {
    if (!loaded) return;
    offscreen_video_end();
    end_machine();
    hold_pads(0, 0);
    loaded = false;
}

bool core_machine_loaded() { return loaded; }

void apply_core_options(const CoreOptions& chosen) {
    options = chosen;
    if (loaded) apply_options();
}

std::optional<std::string> run_core_frame() {
    if (fatal_stop.stopped) return std::nullopt;
    // Of frame_skip passes in a row exactly one is drawn: the frame ends
    // with it, or with a fatal stop.
    drawn = false;
    while (!drawn && frame_pass(CORE_FRAME_LOOP_IO)) {
    }
    if (!fatal_stop.stopped) return std::nullopt;
    return fatal_stop_report();
}

void core_picture(uint32_t* out) {
    screen_to_xrgb8888(*video_screen, SCREEN_WIDTH, SCREEN_HEIGHT, display_palette, out);
}

void reset_core_machine() { cpu_reset(); }

bool save_core_state(std::span<uint8_t> record) {
    if (record.size() < MACHINE_STATE_BYTES) return false;
    save_machine_state(record.first<MACHINE_STATE_BYTES>());
    return true;
}

StateRefusal load_core_state(std::span<const uint8_t> record) {
    const StateRefusal refusal = load_machine_state(record);
    if (refusal != StateRefusal::None) return refusal;
    fatal_stop = FatalStop{};
    // The frontend pauses, never the machine (no pad button does): a state
    // saved paused runs on.
    paused = false;
    apply_options();
    return refusal;
}

uint8_t* core_memory() { return mem; }

}  // namespace libretro_core
