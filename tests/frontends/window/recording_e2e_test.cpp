// Recordings end to end: a game played in the window of a private X server
// with real key events under --record (moves, a quick save, a saved state,
// the rewind) replays in the headless runner to the same quick save and the
// same saved state, and a run ended by the close button or a signal leaves
// a recording whose replay ends there too, while a lost display leaves
// none; the window plays a script back to the same quick save, the keyboard
// ignored but for Esc; a recording beyond a file-size limit is told at the
// end; and the two options' refusals at start.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "frontends/window/program_texts.hpp"
#include "frontends/window/window_files.hpp"
#include "machine/input_bytes.hpp"
#include "services/formatted_text.hpp"
#include "support/case_names.hpp"
#include "support/recording_header.hpp"
#include "support/run_program.hpp"
#include "support/state_record_file.hpp"
#include "support/x_session.hpp"

namespace recording_e2e {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using program_e2e::FileStamp;
using program_e2e::ProcessEnd;
using program_e2e::TempFolder;
using test_support::formatted;
using test_support::PrintTo;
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

// The polls of the recording's one line that holds BACKSPACE, and of the
// line after it, that lets it go: 0 and 0 when there is none.
std::pair<long, long> rewind_polls(const std::string& recording) {
    std::istringstream lines(recording);
    long held = 0;
    for (std::string line; std::getline(lines, line);) {
        const long poll = std::strtol(line.c_str(), nullptr, 10);
        if (held != 0) return {held, poll};
        if (line.ends_with(" BACKSPACE")) held = poll;
    }
    return {0, 0};
}

// The machine state of the replay's first POLLS polls.
std::vector<uint8_t> replayed_state(const fs::path& script, long polls) {
    const TempFolder folder;
    const ProgramResult r = replay_headless(folder.path(), script, "--frames " + std::to_string(polls) +
                                                                        " --save-state end.state");
    EXPECT_EQ(r.status, 0) << r.output;
    return read_bytes(folder.path() / "end.state");
}

// Backspace held through K polls, in the window with real key events,
// runs the machine back K passes: the replay of the recording (which the
// test above holds to the window's own files) shows the pass number K lower
// than where the rewind began, and the machine exactly as it was at the
// start of that pass, but for the input bytes the poll after the rewind
// wrote and the CRC.
TEST_F(RecordingWindowTest, BackspaceHeldRunsTheMachineBackAsManyPassesAsItWasHeld) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "rec.keys"}))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.hold("Right", 700ms));
    ASSERT_TRUE(tap_for("F5", "rapido.ram"));
    ASSERT_TRUE(x.hold("BackSpace", 300ms));
    quit_with_esc();
    const auto [held, released] = rewind_polls(read_text(work("rec.keys")));
    ASSERT_GT(held, 0) << read_text(work("rec.keys"));
    const long steps = released - held;

    const std::vector<uint8_t> before = replayed_state(work("rec.keys"), held);
    const std::vector<uint8_t> after = replayed_state(work("rec.keys"), released);
    ASSERT_FALSE(before.empty() || after.empty());
    const uint32_t pass_then = test_support::state_u32(before, test_support::STATE_PASS_NUMBER_AT);
    ASSERT_GT(pass_then, static_cast<uint32_t>(steps)) << "the rewind reached back to power-on";
    EXPECT_EQ(test_support::state_u32(after, test_support::STATE_PASS_NUMBER_AT), pass_then - steps);

    // No poll before the rewind waited for a release: poll P ended pass P.
    std::vector<uint8_t> then = replayed_state(work("rec.keys"), held - steps);
    ASSERT_EQ(then.size(), after.size());
    std::vector<uint8_t> rewound = after;
    for (std::vector<uint8_t>* state : {&then, &rewound}) {
        std::fill_n(state->begin() + test_support::STATE_MEMORY_AT + SYSTEM_BYTE, SWITCH_BYTE_3 - SYSTEM_BYTE + 1, 0);
        std::fill_n(state->end() - test_support::STATE_CRC_BYTES, test_support::STATE_CRC_BYTES, 0);
    }
    EXPECT_TRUE(rewound == then) << "the rewound machine is not the one of " << steps << " passes before";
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

// The lost display ends the program at once, with no exit routine: the
// recording, never finished, leaves nothing of itself in the folder.
TEST_F(RecordingWindowTest, LostDisplayLeavesNoPartOfTheRecordingBehind) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--record", "rec.keys"}))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.hold("Up", 300ms));
    ASSERT_TRUE(x.destroy_window());
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255) << end.output;
    for (const auto& entry : fs::directory_iterator(x.work_folder())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("rec.keys")) << entry.path();
    }
}

std::string banner_and(const std::string& message) { return std::string(TEXT_BANNER) + "\n" + message; }

std::string start_up_and(const std::string& message) { return program_e2e::start_up_text() + message; }

// The limit lets the program's own output through. Its signal would end the
// program with the recording lost; the program ignores it, and the write
// fails as on a full disk. The recording takes the keys of a playback that
// changes them at every poll, at full speed.
TEST_F(RecordingWindowTest, RecordingBeyondAFileSizeLimitIsToldAtTheEndWithStatusThree) {
    constexpr rlim_t LIMIT = 1024;
    constexpr int POLLS = 400;  // a line each, over LIMIT bytes in all
    {
        std::ofstream script(work("play.keys"));
        for (int poll = 1; poll <= POLLS; poll += 2) script << poll << " 1\n" << poll + 1 << "\n";
        script << POLLS + 1 << " ESC\n";
    }
    const TempFolder logs;
    program_e2e::ChildProcess program;
    ASSERT_TRUE(program.start(program_e2e::build_program(TORVEX_PROGRAM, {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-speed", "max",
                                                                          "--playback", "play.keys", "--record", "rec.keys"}),
                              x.display(), x.work_folder(), logs.path() / "program.out", -1, {}, {},
                              {.file_size_limit = LIMIT}));
    const ProcessEnd end = program.wait_for_exit(program_e2e::XSession::EXIT_TIMEOUT);
    ASSERT_TRUE(end.exited) << "the program did not end by itself; it wrote:\n" << end.output;
    EXPECT_EQ(end.status, 3);
    EXPECT_EQ(end.output, start_up_and(formatted(TEXT_RECORDING_NOT_WRITTEN, "rec.keys")) + program_e2e::farewell_text());
    for (const auto& entry : fs::directory_iterator(x.work_folder())) {
        EXPECT_EQ(entry.path().filename(), "play.keys") << entry.path() << " is left";
    }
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

struct PlaybackRomSetCase {
    const char* name;
    bool header;       // false: a script written by hand
    bool another_set;  // the header names another set than the board test's
};

class PlaybackRomSetTest : public ::testing::TestWithParam<PlaybackRomSetCase> {};

// Without a display: the warning comes once the ROM files are read, before
// the window would open.
TEST_P(PlaybackRomSetTest, RecordingOfAnotherSetIsWarnedOfNamingBothSets) {
    const PlaybackRomSetCase& c = GetParam();
    const TempFolder work;
    const uint32_t ours = test_support::rom_set_crc_of(TORVEX_BOARDTEST_ROM_DIR);
    const uint32_t theirs = c.another_set ? ~ours : ours;
    std::ofstream(work.path() / "rec.keys") << (c.header ? test_support::recording_header(theirs) : "") << "5 ESC\n";
    const ProcessEnd end =
        program_e2e::run_without_display_apart({"-dir", TORVEX_BOARDTEST_ROM_DIR, "--playback", "rec.keys"}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output, start_up_and(std::string(TEXT_NO_DISPLAY) + "\n"));
    EXPECT_EQ(end.errors, c.another_set ? formatted(TEXT_PLAYBACK_ANOTHER_ROM_SET, "rec.keys", unsigned{theirs},
                                                    unsigned{ours})
                                        : "");
}

INSTANTIATE_TEST_SUITE_P(Recordings, PlaybackRomSetTest,
                         ::testing::Values(PlaybackRomSetCase{"AnotherSet", true, true},
                                           PlaybackRomSetCase{"TheSameSet", true, false},
                                           PlaybackRomSetCase{"ScriptWrittenByHand", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace recording_e2e
