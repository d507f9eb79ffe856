// Recordings end to end: a game played in the window of a private X server
// with real key events under --record (moves, a quick save, a saved state,
// the rewind) replays in the headless runner to the same quick save and the
// same saved state, and a run ended by the close button or a signal leaves
// a recording whose replay ends there too; the window plays a script back
// to the same quick save, the keyboard ignored but for Esc; and the two
// options' refusals at start.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "emulator/formatted_text.hpp"
#include "frontend/window_files.hpp"
#include "support/run_program.hpp"
#include "support/state_record_file.hpp"
#include "support/x_session.hpp"

namespace recording_e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using program_e2e::FileStamp;
using program_e2e::ProcessEnd;
using program_e2e::TempFolder;
using test_support::formatted;
using test_support::read_bytes;

constexpr std::size_t MEMORY_FILE_BYTES = 65536;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The headless runner on the board-test ROM set with the script, in FOLDER.
ProgramResult replay_headless(const fs::path& folder, const fs::path& script, const std::string& options = "") {
    return run_program("cd '" + folder.string() + "' && " + TORVEX_HEADLESS + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                       "' --keys '" + fs::absolute(script).string() + "' " + options);
}

class RecordingWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.server_ready()) << "Xvfb did not start"; }

    fs::path work(const std::string& name) const { return x.work_folder() / name; }

    // Taps the key and waits for the file it writes anew.
    bool tap_for(const std::string& key, const std::string& file) {
        const FileStamp before = program_e2e::stamp_of(work(file));
        return x.tap(key) && program_e2e::wait_for_new_file(work(file), before);
    }

    void quit_with_esc() {
        EXPECT_TRUE(x.tap("Escape"));
        const ProcessEnd end = x.wait_for_exit();
        EXPECT_TRUE(end.exited) << "the program did not end after Esc";
        EXPECT_EQ(end.status, 0) << end.output;
    }

    program_e2e::XSession x;
};

TEST_F(RecordingWindowTest, GameRecordedInTheWindowReplaysHeadlessToTheSameFiles) {
    // The run starts from an empty working folder, and so does its replay.
    const TempFolder replay;
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "rec.keys"}))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.hold("Right", 400ms));
    ASSERT_TRUE(tap_for("F5", "rapido.ram"));
    ASSERT_TRUE(tap_for("F7", "torvex-0.state"));
    ASSERT_TRUE(x.hold("BackSpace", 500ms));
    ASSERT_TRUE(x.hold("Down", 400ms));
    ASSERT_TRUE(tap_for("F5", "rapido.ram"));
    quit_with_esc();

    const std::string recording = read_text(work("rec.keys"));
    EXPECT_EQ(recording.rfind("# torvex recording\n# ROM set CRC-32 ", 0), 0u) << recording;
    for (const char* key : {" RIGHT\n", " F5\n", " F7\n", " BACKSPACE\n", " DOWN\n"}) {
        EXPECT_NE(recording.find(key), std::string::npos) << key << " is not held alone on a line:\n" << recording;
    }
    // The replay ends at the last line's ESC.
    ASSERT_TRUE(recording.ends_with(" ESC\n")) << recording;

    const ProgramResult replayed = replay_headless(replay.path(), work("rec.keys"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::vector<uint8_t> memory = read_bytes(work("rapido.ram"));
    ASSERT_EQ(memory.size(), MEMORY_FILE_BYTES);
    EXPECT_TRUE(read_bytes(replay.path() / "rapido.ram") == memory) << "the replay's quick save differs";
    const std::vector<uint8_t> replayed_state = read_bytes(replay.path() / "torvex-0.state");
    EXPECT_FALSE(replayed_state.empty());
    EXPECT_EQ(replayed_state, read_bytes(work("torvex-0.state"))) << "the replay's saved state differs";
}

// The script quits at no poll: the program runs on after its quick save,
// and a quick save of the keyboard's own would write a later memory image.
TEST_F(RecordingWindowTest, WindowPlaysAScriptBackToTheSameQuickSaveWithTheKeyboardIgnoredButForEsc) {
    const TempFolder headless;
    const fs::path script = headless.path() / "play.keys";
    std::ofstream(script) << "# torvex recording\n30 RIGHT\n60\n90 F5\n91\n";
    const ProgramResult replayed = replay_headless(headless.path(), script, "--frames 100");
    ASSERT_EQ(replayed.status, 0) << replayed.output;

    const FileStamp before = program_e2e::stamp_of(work("rapido.ram"));
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--playback", script.string()}))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(program_e2e::wait_for_new_file(work("rapido.ram"), before)) << "the script's F5 wrote nothing";
    ASSERT_TRUE(x.press("Left"));
    ASSERT_TRUE(x.tap("F5"));
    ASSERT_TRUE(x.release("Left"));
    quit_with_esc();
    const std::vector<uint8_t> memory = read_bytes(work("rapido.ram"));
    ASSERT_EQ(memory.size(), MEMORY_FILE_BYTES);
    EXPECT_TRUE(read_bytes(headless.path() / "rapido.ram") == memory) << "the window's quick save differs";
}

struct EndCase {
    const char* name;
    bool (*end)(program_e2e::XSession& x);
    int status;
};

class WindowRecordingEndTest : public RecordingWindowTest, public ::testing::WithParamInterface<EndCase> {};

// The replay ends by itself where the run ended: the recording's last line
// holds ESC.
TEST_P(WindowRecordingEndTest, RunEndedWithoutEscLeavesARecordingThatEndsItsReplay) {
    const TempFolder replay;
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "rec.keys"}))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.hold("Up", 300ms));
    ASSERT_TRUE(GetParam().end(x));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, GetParam().status) << end.output;
    const std::string recording = read_text(work("rec.keys"));
    ASSERT_TRUE(recording.ends_with(" ESC\n")) << recording;
    const ProgramResult replayed = replay_headless(replay.path(), work("rec.keys"));
    EXPECT_EQ(replayed.status, 0) << replayed.output;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WindowRecordingEndTest,
    ::testing::Values(EndCase{"CloseButton", [](program_e2e::XSession& x) { return x.request_close(); }, 0},
                      EndCase{"Signal", [](program_e2e::XSession& x) { return x.signal_program(SIGTERM); },
                              128 + SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

std::string banner_and(const std::string& message) { return std::string(TEXT_BANNER) + "\n" + message; }

std::string start_up_and(const std::string& message) {
    return banner_and(std::string(TEXT_PROGRESS) + std::string(18, '.') + "\n" + message);
}

struct StartCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
};

class RecordingStartTest : public ::testing::TestWithParam<StartCase> {};

// Without a display: each refusal comes before the window would open, and
// the start leaves no file in the working folder.
TEST_P(RecordingStartTest, IsRefusedWithItsMessageAndNothingLeftBehind) {
    const TempFolder work;
    const ProcessEnd end = program_e2e::run_without_display(GetParam().arguments, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output, GetParam().output);
    EXPECT_TRUE(fs::is_empty(work.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RecordingStartTest,
    ::testing::Values(
        StartCase{"RecordWithoutItsFile", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record"},
                  banner_and(std::string(TEXT_NO_RECORD_FILE) + "\n")},
        StartCase{"PlaybackWithoutItsFile", {"-playback"}, banner_and(std::string(TEXT_NO_PLAYBACK_FILE) + "\n")},
        StartCase{"MissingPlaybackBeforeTheRoms", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "--playback", "none.keys"},
                  banner_and(formatted(TEXT_PLAYBACK_UNREADABLE, "none.keys"))},
        StartCase{"RecordingThatCannotBeMadeAfterTheRoms",
                  {"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "no-such-folder/rec.keys"},
                  start_up_and(formatted(TEXT_RECORDING_NOT_WRITTEN, "no-such-folder/rec.keys"))},
        StartCase{"NoDisplayDropsTheRecording", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "rec.keys"},
                  start_up_and(std::string(TEXT_NO_DISPLAY) + "\n")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace recording_e2e
