// Saving and loading the whole machine state, as the slots, the rewind and a
// frontend's run-ahead do: the board test after some passes, so the image
// holds a running program, saved into a record and loaded back N times.
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/machine_state.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/start_up.hpp"
#include "tools/bench/benches.hpp"

namespace bench {
namespace {

using namespace torvex;

constexpr int PASSES_FIRST = 120;

void draw_nothing() {}
void show_nothing(const char*) {}

}  // namespace

int run_machine_states(uint32_t rounds, const std::string& rom_directory) {
    if (load_machine(rom_directory, stdout) != 0) return START_UP_FAILED;
    std::putchar('\n');
    reset_machine();
    const FrameLoopIo io{draw_nothing, show_nothing, poll_nothing_held};
    for (int pass = 0; pass < PASSES_FIRST; ++pass) frame_pass(io);

    std::vector<uint8_t> record(MACHINE_STATE_BYTES);
    const MachineStateBytes bytes(record.data(), MACHINE_STATE_BYTES);
    std::chrono::duration<double, std::micro> saving{0}, loading{0};
    uint32_t refused = 0;
    for (uint32_t round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        save_machine_state(bytes);
        const auto saved = std::chrono::steady_clock::now();
        refused += load_machine_state(record) != StateRefusal::None;
        loading += std::chrono::steady_clock::now() - saved;
        saving += saved - start;
    }
    end_machine();
    if (refused != 0) {
        std::fprintf(stderr, "torvex-bench: %u of %u states were refused\n", refused, rounds);
        return 1;
    }
    std::printf("%u saves and loads of a %zu-byte state\n", rounds, MACHINE_STATE_BYTES);
    std::printf("%.2f us a save, %.2f us a load, %.2f us both\n", saving.count() / rounds, loading.count() / rounds,
                (saving + loading).count() / rounds);
    return 0;
}

}  // namespace bench
