// The save-state slots end to end: the program on the board-test ROM set in
// a window of a private X server, driven by F7 (save), F8 (load), F9 and F10
// (the slot below and above). Each key's message shows in the strip below
// the readout exactly as the strip's own routine draws it, goes again about
// two seconds later, and never reaches the playfield's screenshot; the
// headless runner, whose screenshot takes the whole screen, shows none. A
// quick snapshot, a screenshot or a state that cannot be written says so
// there as well, and the program runs on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/machine_state.hpp"
#include "frontends/window/strip_window.hpp"
#include "frontends/window/window_files.hpp"
#include "services/pictures/screenshot.hpp"
#include "services/session/message_timer.hpp"
#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"
#include "support/state_record_file.hpp"
#include "support/x_session.hpp"
#include "video/message_strip.hpp"
#include "video/palette.hpp"
#include "video/video_fixture.hpp"


namespace state_slots_e2e {
namespace {

using namespace torvex;

using namespace std::chrono_literals;
using program_e2e::milliseconds;
using Clock = std::chrono::steady_clock;
using test_support::PrintTo;

// Free RAM of the board-test program: its stack grows down from $1000 and
// its video areas start at $2000.
constexpr uint16_t UNUSED_RAM = 0x1800;
constexpr uint8_t MARKER = 0xA5;

using StateSlotsWindowTest = program_e2e::StripWindowTest;

TEST_F(StateSlotsWindowTest, SlotKeysTellWhatTheyDidBelowTheReadoutForAboutTwoSeconds) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR})) << "no window; the program wrote:\n"
                                                                   << x.program_output();
    const program_e2e::FileStamp no_state = program_e2e::stamp_of(work("torvex-0.state"));
    ASSERT_TRUE(tap_and_see("F7", "Estado 0 guardado"));
    ASSERT_TRUE(program_e2e::wait_for_new_file(work("torvex-0.state"), no_state));
    std::vector<uint8_t> state = test_support::read_bytes(work("torvex-0.state"));
    ASSERT_EQ(state.size(), MACHINE_STATE_BYTES);
    // Slot 9 gets the state as saved with another ROM set, slot 0 the state
    // with a marker in RAM, which a load then brings into the machine.
    test_support::write_bytes(work("torvex-9.state"), test_support::with_another_rom_set(state));
    ASSERT_NE(state[MACHINE_STATE_HEADER_BYTES + UNUSED_RAM], MARKER);
    state[MACHINE_STATE_HEADER_BYTES + UNUSED_RAM] = MARKER;
    test_support::seal_state(state);
    test_support::write_bytes(work("torvex-0.state"), state);

    EXPECT_TRUE(tap_and_see("F10", "Ranura 1"));
    EXPECT_TRUE(tap_and_see("F8", "No hay estado en la ranura 1"));
    EXPECT_TRUE(tap_and_see("F9", "Ranura 0"));
    EXPECT_TRUE(tap_and_see("F8", "Estado 0 cargado"));
    const program_e2e::FileStamp no_snapshot = program_e2e::stamp_of(work("rapido.ram"));
    ASSERT_TRUE(x.tap("F5"));
    ASSERT_TRUE(program_e2e::wait_for_new_file(work("rapido.ram"), no_snapshot));
    const std::vector<uint8_t> memory = test_support::read_bytes(work("rapido.ram"));
    ASSERT_GT(memory.size(), UNUSED_RAM);
    EXPECT_EQ(memory[UNUSED_RAM], MARKER) << "F8 did not load the state";

    EXPECT_TRUE(tap_and_see("F9", "Ranura 9"));
    const Clock::time_point last_key = Clock::now();
    EXPECT_TRUE(tap_and_see("F8", "El estado 9 no es de este juego"));
    // The playfield's screenshot, taken while the message shows, has none of it.
    EXPECT_TRUE(screenshot_holds_no_message());

    EXPECT_TRUE(strip_shows("")) << "the message stayed";
    // The message went no sooner than two seconds after its key.
    EXPECT_GE(Clock::now() - last_key, std::chrono::nanoseconds(MESSAGE_SHOWN_NS));

    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
}

struct FailedSaveCase {
    const char* name;
    const char* key;
    const char* in_the_way;  // a folder made in the place of this file, or none
    rlim_t file_size_limit;
    const char* text;
};

// Beyond the program's own output, short of every file a key writes.
constexpr rlim_t SMALL_FILE_SIZE_LIMIT = 1024;

class FailedSaveTest : public program_e2e::StripWindowTest, public ::testing::WithParamInterface<FailedSaveCase> {};

// A folder in the file's place stops root as well; the file-size limit
// would end the program by its signal if the program did not ignore it.
// Either leaves nothing in the working folder.
TEST_P(FailedSaveTest, SaysSoInTheStripAndTheProgramRunsOn) {
    const FailedSaveCase& c = GetParam();
    if (c.in_the_way != nullptr) std::filesystem::create_directory(work(c.in_the_way));
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR}, {}, {.file_size_limit = c.file_size_limit}))
        << "no window; the program wrote:\n" << x.program_output();
    EXPECT_TRUE(tap_and_see(c.key, c.text));
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
    for (const auto& entry : std::filesystem::directory_iterator(x.work_folder())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "window.ppm" || (c.in_the_way != nullptr && name == c.in_the_way)) << name << " is left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"QuickSnapshotWithAFolderInItsPlace", "F5", "rapido.ram", RLIM_INFINITY,
                       "No se pudo guardar la instantánea"},
        FailedSaveCase{"ScreenshotWithAFolderInItsPlace", "s", SCREENSHOT_FILE, RLIM_INFINITY,
                       "No se pudo guardar la captura"},
        FailedSaveCase{"QuickSnapshotBeyondAFileSizeLimit", "F5", nullptr, SMALL_FILE_SIZE_LIMIT,
                       "No se pudo guardar la instantánea"},
        FailedSaveCase{"ScreenshotBeyondAFileSizeLimit", "s", nullptr, SMALL_FILE_SIZE_LIMIT,
                       "No se pudo guardar la captura"},
        FailedSaveCase{"StateBeyondAFileSizeLimit", "F7", nullptr, SMALL_FILE_SIZE_LIMIT,
                       "No se pudo guardar el estado 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// F7 saves and F10 chooses a slot in the runner as well; its screenshot
// of the whole screen shows no message in the strip.
TEST(HeadlessStateKeysTest, ActWithoutAMessageInTheScreenshot) {
    RomFixture roms;
    install_idle_program(roms);
    roms.write();
    std::ofstream(roms.dir() / "keys.txt") << "3 F7\n4\n6 F10\n7\n";
    const ProgramResult run = run_program("cd '" + roms.dir().string() + "' && " + TORVEX_HEADLESS +
                                          " -dir . --keys keys.txt --frames 10 --screenshot shot.png");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(test_support::read_bytes(roms.dir() / "torvex-0.state").size(), MACHINE_STATE_BYTES);
    const test_support::Picture shot = test_support::load_picture((roms.dir() / "shot.png").string());
    ASSERT_TRUE(shot.loaded);
    ASSERT_EQ(shot.width, SCREEN_WIDTH);
    ASSERT_EQ(shot.height, SCREEN_HEIGHT);
    int inked = 0;
    for (int y = MESSAGE_STRIP_Y; y < SCREEN_HEIGHT; ++y)
        for (int x = MESSAGE_STRIP_X; x < SCREEN_WIDTH; ++x) inked += shot.at(x, y) != 0;
    EXPECT_EQ(inked, 0);
}

}  // namespace
}  // namespace state_slots_e2e
