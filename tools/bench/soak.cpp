// A long run of a ROM set without a display, with the program's frame skip
// and random key states: every hot key but Esc is pressed now and then, and
// snapshots and screenshots are really written, into a temporary folder,
// every few thousand passes. It ends with the peak resident memory, which
// must not grow with the length of the run.
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/machine_state.hpp"
#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "services/input/hot_keys.hpp"
#include "services/input/keys.hpp"
#include "services/pictures/picture.hpp"
#include "services/session/start_up.hpp"
#include "services/state/snapshot.hpp"
#include "tools/bench/benches.hpp"
#include "video/frame.hpp"
#include "video/readout.hpp"

namespace bench {
namespace {

using namespace torvex;

// At most one snapshot save, one load and one screenshot in this many passes.
constexpr uint32_t FILE_INTERVAL = 4096;
// A key whose release the poll waits for is let go at this look at the latest.
constexpr int MOST_LOOKS = 4;
// The player's keys, the modifiers and the joysticks stay down for runs of
// passes: each flips with a chance of one in this many a pass.
constexpr uint32_t FLIP_ONE_IN = 8;

// The hot keys are down for single passes, each with a chance of one in this
// many a pass; P and R rarely, so that the program mostly runs. F5, F6 and S
// often: their routines keep to FILE_INTERVAL. Esc is never down: the run
// ends by its count of passes alone.
constexpr uint32_t hot_key_one_in(uint8_t scan_code) {
    switch (scan_code) {
        case SCAN_ESC: return 0;
        case SCAN_KEYPAD_PLUS:
        case SCAN_KEYPAD_MINUS: return 128;
        case SCAN_P: return 512;
        case SCAN_R: return 2048;
        case SCAN_F5:
        case SCAN_F6:
        case SCAN_S: return 64;
        case SCAN_BACKSPACE: return 0;
        default: return 256;
    }
}

struct SoakCounts {
    uint32_t resets = 0, pause_switches = 0, layer_switches = 0, awaited_releases = 0;
    uint32_t snapshot_saves = 0, snapshot_loads = 0, screenshots = 0, failed_screenshots = 0, fatal_stops = 0;
    uint32_t state_saves = 0, state_loads = 0, refused_state_loads = 0;
};

uint64_t random_state = 0;
bool key_is_down[256] = {};
bool alt = false, ctrl = false;
std::array<JoystickHeld, JOYSTICKS> joysticks;
int looks = 0;

uint32_t pass_number = 0;
uint32_t next_save = 0, next_screenshot = 0;
bool saved_since_load = false;
std::string folder;
SoakCounts counts;

// splitmix64: small, and the same sequence on every host for a given seed.
uint64_t next_random() {
    uint64_t z = (random_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool one_in(uint32_t n) { return next_random() % n == 0; }

void flip_now_and_then(bool& held) {
    if (one_in(FLIP_ONE_IN)) held = !held;
}

// The board's keys stay down for runs of passes, the hot keys for one.
void new_key_state() {
    for (const MachineKey& k : MACHINE_KEYS) {
        if (k.role == KeyRole::Board) {
            flip_now_and_then(key_is_down[k.scan_code]);
        } else {
            const uint32_t chance = hot_key_one_in(k.scan_code);
            key_is_down[k.scan_code] = chance != 0 && one_in(chance);
        }
    }
    flip_now_and_then(alt);
    flip_now_and_then(ctrl);
    for (JoystickHeld& joystick : joysticks) {
        for (std::size_t input = 0; input < JOYSTICK_INPUTS; ++input) {
            if (one_in(FLIP_ONE_IN)) joystick.flip(input);
        }
    }
    if (key_is_down[SCAN_R]) ++counts.resets;
    looks = 0;
}

HeldKeys held_keys() {
    HeldKeys held;
    for (std::size_t code = 0; code < std::size(key_is_down); ++code) held.scan_codes.set(code, key_is_down[code]);
    held.alt = alt;
    held.ctrl = ctrl;
    held.joysticks = joysticks;
    return held;
}

// Between two looks of a wait for a release: the key is let go now and then.
void wait_a_moment() {
    if (++looks < MOST_LOOKS && !one_in(2)) return;
    key_is_down[awaited_scan_code()] = false;
    looks = 0;
    ++counts.awaited_releases;
}

std::string snapshot_base() { return folder + "/" + QUICK_SNAPSHOT; }

void save_snapshot() {
    if (pass_number < next_save) return;
    snapshot_save(snapshot_base());
    next_save = pass_number + FILE_INTERVAL;
    saved_since_load = true;
    ++counts.snapshot_saves;
}

void load_snapshot() {
    if (!saved_since_load) return;
    snapshot_load(snapshot_base());
    saved_since_load = false;
    ++counts.snapshot_loads;
}

// The whole state is kept in memory: the slots' files are the state files'
// own tests' to write.
std::array<uint8_t, MACHINE_STATE_BYTES> kept_state;
bool state_kept = false;

void save_state() {
    save_machine_state(kept_state);
    state_kept = true;
    ++counts.state_saves;
}

void load_state() {
    if (!state_kept) return;
    ++(load_machine_state(kept_state) == StateRefusal::None ? counts.state_loads : counts.refused_state_loads);
}

// PNG and PCX by turns.
void take_screenshot() {
    if (pass_number < next_screenshot) return;
    const char* name = counts.screenshots % 2 == 0 ? "/torvex.png" : "/torvex.pcx";
    if (!save_screen_picture((folder + name).c_str())) ++counts.failed_screenshots;
    next_screenshot = pass_number + FILE_INTERVAL;
    ++counts.screenshots;
}

constexpr HotKeyActions RANDOM_KEY_ACTIONS{save_snapshot, load_snapshot, take_screenshot, save_state, load_state,
                                           [] {},         [] {},         [](bool) {},     [] {},
                                           [] {},         cpu_reset,     [] {}};

// One timer tick a pass, about what the window's refresh wait gives, so the
// speed readout is drawn too.
bool poll_random_keys() {
    ++pass_number;
    timer_tick();
    new_key_state();
    const bool was_paused = paused, layer_was_on = layer_enabled;
    PollStep step = poll_hot_keys(held_keys(), RANDOM_KEY_ACTIONS);
    while (step == PollStep::AwaitingRelease) {
        wait_a_moment();
        step = poll_hot_keys(held_keys(), RANDOM_KEY_ACTIONS);
    }
    const bool go_on = step == PollStep::Done;
    if (paused != was_paused) ++counts.pause_switches;
    if (layer_enabled != layer_was_on) ++counts.layer_switches;
    return go_on;
}

bool make_folder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return false;
    std::string name = (temporary / "torvex-soak-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) return false;
    folder = name;
    return true;
}

long peak_resident_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int run_soak(uint32_t passes, const std::string& rom_directory) {
    if (const int status = start_offscreen_machine(rom_directory); status != 0) return status;
    if (!make_folder()) {
        std::fprintf(stderr, "torvex-bench: cannot make a temporary folder\n");
        return 1;
    }
    random_state = passes;
    const FrameLoopIo io{draw_frame, draw_speed_readout, poll_random_keys};

    const auto start = std::chrono::steady_clock::now();
    // The run goes on after a fatal stop, from the processor's reset.
    for (uint32_t pass = 0; pass < passes; ++pass) {
        frame_pass(io);
        if (fatal_stop.stopped) {
            ++counts.fatal_stops;
            cpu_reset();
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::error_code error;
    std::filesystem::remove_all(folder, error);
    end_machine();
    std::printf("%u resets, %u pause switches, %u layer switches, %u awaited releases\n", counts.resets,
                counts.pause_switches, counts.layer_switches, counts.awaited_releases);
    std::printf("%u snapshot saves, %u loads, %u screenshots (%u failed), %u fatal stops\n", counts.snapshot_saves,
                counts.snapshot_loads, counts.screenshots, counts.failed_screenshots, counts.fatal_stops);
    std::printf("%u state saves, %u loads (%u refused)\n", counts.state_saves, counts.state_loads,
                counts.refused_state_loads);
    std::printf("%u passes in %.3f s\n", passes, elapsed.count());
    std::printf("%u passes, %.0f passes per second, peak resident memory %ld kB\n", passes, passes / elapsed.count(),
                peak_resident_kb());
    return counts.failed_screenshots == 0 && counts.refused_state_loads == 0 ? 0 : 1;
}

}  // namespace bench
