// The board-test program runs frame after frame on the machine and its own
// checks pass.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cpu/cpu.hpp"
#include "cpu/control_ops.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "support/stdout_capture.hpp"

namespace {

// Reads pairs of words, a name and a value with one leading character before its hex digits: $1F0
// gives 0x1F0. A file that does not open gives an empty map, which the test's first loop reports.
std::map<std::string, uint16_t> read_symbols(const std::string& path) {
    std::map<std::string, uint16_t> symbols;
    std::ifstream in(path);
    std::string name, value;
    while (in >> name >> value) symbols[name] = static_cast<uint16_t>(std::stoul(value.substr(1), nullptr, 16));
    return symbols;
}

int stops = 0;
void count_stop(int) { ++stops; }

void draw_nothing() {}
void show_nothing(const char*) {}
bool poll_nothing_held() {
    write_released_inputs();
    return true;
}

TEST(BoardTestProgram, RunsSixHundredFramesWithItsChecksPassing) {
    const auto symbols = read_symbols(TORVEX_BOARDTEST_SYMBOLS);
    for (const char* name : {"FRAMES", "BANKOK", "BANKFAIL", "BANKBAD", "IRQ"}) {
        ASSERT_EQ(symbols.count(name), 1u) << name;
    }
    {
        StdoutCapture quiet;
        ASSERT_EQ(load_roms(rom_images, TORVEX_BOARDTEST_ROM_DIR), 0);
    }
    ASSERT_TRUE(cpu_init());
    map_roms();
    cpu_reset();
    write_start_switches();
    // With no bank set here, the bank 11 expected at the end cannot be left over from an earlier
    // test.
    current_bank = NO_BANK;
    frame_loop_reset();
    stops = 0;
    const CpuStopRoutine previous = cpu_stop_routine;
    cpu_stop_routine = count_stop;

    const FrameLoopIo io{draw_nothing, show_nothing, poll_nothing_held};
    int idle_passes = 0;
    // Ends at the first stop, so the message below shows the PC as that pass left it.
    for (int pass = 0; pass < 600 && stops == 0; ++pass) {
        frame_pass(io);
        if (cpu.pc.v == IDLE_LOOP_ADDRESS) ++idle_passes;
    }
    // Put back before the checks; no assertion between the swap and here can leave the test early.
    cpu_stop_routine = previous;
    free_roms();

    EXPECT_EQ(stops, 0) << "stopped at PC " << std::hex << cpu.pc.v;
    const uint32_t frames = read_word(symbols.at("FRAMES"));
    // Ten of the 600 passes are allowed for start-up.
    EXPECT_GE(frames, 590u);
    // One good bank check a frame: a check that was skipped fails here even though BANKFAIL stays
    // 0.
    EXPECT_EQ(read_word(symbols.at("BANKOK")), frames);
    EXPECT_EQ(read_word(symbols.at("BANKFAIL")), 0u);
    EXPECT_EQ(mem[symbols.at("BANKBAD")], 0);
    // Every pass ends in the idle loop once the program is running.
    EXPECT_GE(idle_passes, 590);
    EXPECT_EQ(current_bank, 11u);
}

}  // namespace
