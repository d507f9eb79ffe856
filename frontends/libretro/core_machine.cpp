#include "frontends/libretro/core_machine.hpp"

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "frontends/libretro/captured_text.hpp"
#include "frontends/libretro/pad_input.hpp"
#include "frontends/libretro/screen_pixels.hpp"
#include "services/session/cheats.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "services/session/start_up.hpp"
#include "services/session/video_start.hpp"

namespace libretro_core {
namespace {

using namespace torvex;

bool loaded = false;
CoreOptions options;

// The frontend pauses, never the machine, and the speed readout is the
// frontend's own: neither is on the picture.
void apply_options() {
    torvex::change_settings({.frame_skip = options.passes, .paused = false, .background = options.background,
                             .readout = false});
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
        said = messages.text();
        return false;
    }
    const bool video = start_own_video(messages.stream());
    said = messages.text();
    if (!video) {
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
    torvex::end_video();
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
    if (torvex::fatal_stop_seen().stopped) return std::nullopt;
    // Of frame_skip passes in a row exactly one is drawn: the frame ends
    // with it, or with a fatal stop. The pads are read between two passes.
    torvex::PassEnd end;
    do {
        end = torvex::run_pass().end;
        if (end == torvex::PassEnd::FatalStop) return fatal_stop_report();
        apply_cheats();
        poll_pads();
    } while (end != torvex::PassEnd::Drew);
    return std::nullopt;
}

void core_picture(uint32_t* out) { picture_to_xrgb8888(torvex::picture(), out); }

void reset_core_machine() { torvex::reset_processor(); }

bool save_core_state(std::span<uint8_t> record) {
    if (record.size() < torvex::STATE_BYTES) return false;
    torvex::save_state(record.first<torvex::STATE_BYTES>());
    return true;
}

StateRefusal load_core_state(std::span<const uint8_t> record) {
    const StateRefusal refusal = torvex::load_state(record);
    if (refusal != StateRefusal::None) return refusal;
    torvex::forget_fatal_stop();
    // A state saved paused runs on, and with the options.
    apply_options();
    return refusal;
}

uint8_t* core_memory() { return torvex::memory().data(); }

}  // namespace libretro_core
