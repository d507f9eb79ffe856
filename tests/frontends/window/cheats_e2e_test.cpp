// The window's cheats end to end: the program with -cheats on the board-test
// ROM set in a window of a private X server holds the board test's frame
// counter at the file's value, as the quick snapshot (F5) of its memory
// shows while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/window/window_files.hpp"
#include "support/boardtest_symbols.hpp"
#include "support/state_record_file.hpp"
#include "support/x_session.hpp"

namespace cheats_e2e {
namespace {

TEST(CheatsWindowTest, HoldTheFrameCounterWhileTheProgramRuns) {
    program_e2e::XSession x;
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    const unsigned frames = test_support::read_boardtest_symbols().at("FRAMES");
    char cheats[64];
    std::snprintf(cheats, sizeof cheats, "; the frame counter\n%04X 12 + %04X 34\n", frames, frames + 1);
    std::filesystem::create_directories(x.work_folder());
    std::ofstream(x.work_folder() / "cheats.txt") << cheats;
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-cheats", "cheats.txt"}))
        << "no window; the program wrote:\n" << x.program_output();
    const std::filesystem::path snapshot = x.work_folder() / "rapido.ram";
    // Two snapshots, passes apart: each holds the value.
    for (int shot = 0; shot < 2; ++shot) {
        const program_e2e::FileStamp before = program_e2e::stamp_of(snapshot);
        ASSERT_TRUE(x.tap("F5"));
        ASSERT_TRUE(program_e2e::wait_for_new_file(snapshot, before));
        const std::vector<uint8_t> memory = test_support::read_bytes(snapshot);
        ASSERT_GT(memory.size(), frames + 1);
        EXPECT_EQ(memory[frames], 0x12);
        EXPECT_EQ(memory[frames + 1], 0x34);
    }
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
}

}  // namespace
}  // namespace cheats_e2e
