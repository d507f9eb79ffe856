// Debian's RetroArch on the core, headless (make test-retroarch): the frame
// it writes is the headless runner's picture of the same passes; a state
// saved as one run ends goes on in the next, and one the runner saved
// paused runs on; running ahead shows the same frame, two frames on; the
// state commands and the rewind of its command interface act on the
// machine; its log names the pads' buttons and shows the options offered
// in its language, and a failed load's reason as the core's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/machine_state.hpp"
#include "frontends/libretro/headless_picture.hpp"
#include "frontends/libretro/retroarch_run.hpp"
#include "support/boardtest_symbols.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"

namespace retroarch_test {
namespace {

using namespace torvex;

using libretro_test::headless_picture;
using libretro_test::picture_difference;
using libretro_test::RgbPicture;
using program_e2e::poll_until;

constexpr long PASSES = 180;
constexpr milliseconds WAIT{5000};
constexpr milliseconds STEP{20};

// The end of a log, enough to see why a run failed.
std::string tail(const std::string& log) { return log.size() > 4000 ? log.substr(log.size() - 4000) : log; }

class RetroArchRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run_program("command -v retroarch").status, 0)
            << "retroarch is missing: install the package retroarch";
        ASSERT_FALSE(home.path().empty());
    }

    // Frame FRAMES of a run with the configuration's EXTRA lines.
    RgbPicture frame(const std::string& name, const std::string& extra, long frames) {
        const auto shot = home.path() / (name + ".png");
        const FramesRun run = run_frames(home, home.config(name, extra), frames, shot);
        EXPECT_EQ(run.status, 0) << tail(run.log);
        RecordProperty(name + "_seconds", std::to_string(run.seconds));
        const RgbPicture picture = libretro_test::read_rgb_png(shot.string());
        EXPECT_TRUE(picture.loaded) << "no frame written: " << tail(run.log);
        return picture;
    }

    RetroArchHome home;
};

TEST_F(RetroArchRuns, FrameNIsTheHeadlessRunnersPictureOfNPasses) {
    EXPECT_EQ(picture_difference(frame("plain", "", PASSES), headless_picture(PASSES)), "");
}

// RetroArch loads the state after the first frame of the second run: its
// frame M is pass N + M - 1.
TEST_F(RetroArchRuns, AStateSavedAsOneRunEndsGoesOnInTheNext) {
    frame("save", "savestate_auto_save = \"true\"\n", 90);
    ASSERT_TRUE(std::filesystem::exists(home.states() / "T-1.state.auto"));
    EXPECT_EQ(picture_difference(frame("load", "savestate_auto_load = \"true\"\n", 91), headless_picture(PASSES)), "");
}

// A state the runner saved paused, with P through its key script, as the
// state RetroArch loads after its first frame: the processor ran passes 1
// to 3 before the pause and runs on from there, so that frame M is pass
// M + 2.
TEST_F(RetroArchRuns, AStateSavedPausedRunsOnOnceLoaded) {
    const auto keys = home.path() / "pause.keys";
    std::ofstream(keys) << "3 P\n6\n";
    std::filesystem::create_directories(home.states());
    const auto saved = home.states() / "T-1.state.auto";
    headless_picture(20, "--keys '" + keys.string() + "' --save-state '" + saved.string() + "'");
    const RgbPicture loaded = frame("load", "savestate_auto_load = \"true\"\n", PASSES - 2);
    EXPECT_EQ(picture_difference(loaded, headless_picture(PASSES)), "");
}

// Running ahead, RetroArch shows at its frame N the core's frame N + 2, which
// it ran ahead to from a state saved at every frame: the pass two further
// on, with RetroArch's second copy of the core doing the running ahead or
// without.
struct AheadCase {
    const char* name;
    const char* second_instance;
};

class RunningAhead : public RetroArchRuns, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(RunningAhead, ShowsThePassTwoFramesFurtherOn) {
    const std::string ahead = std::string("run_ahead_enabled = \"true\"\nrun_ahead_frames = \"2\"\n") +
                              "run_ahead_secondary_instance = \"" + GetParam().second_instance + "\"\n";
    EXPECT_EQ(picture_difference(frame("ahead", ahead, PASSES - 2), headless_picture(PASSES)), "");
}

INSTANTIATE_TEST_SUITE_P(Instances, RunningAhead,
                         ::testing::Values(AheadCase{"WithOneCopyOfTheCore", "false"},
                                           AheadCase{"WithASecondCopyOfTheCore", "true"}),
                         [](const auto& info) { return std::string(info.param.name); });

// RetroArch's log at the cores' debug level, at which it also lists the
// descriptors and the options' values.
constexpr char LOG_EVERYTHING[] = "libretro_log_level = \"0\"\n";

// What RetroArch logs of a load in Spanish (its language 3): it is asked
// its language and takes the options as version 2 with a translation, and
// the descriptors name every board input once, on the first pad none on a
// button its keyboard binds leave without a key. The options' labels are
// not in its log; the tests' own frontend shows them.
TEST_F(RetroArchRuns, ItsLogShowsTheDescriptorsAndTheOptionsInItsLanguage) {
    const std::string spanish = std::string(LOG_EVERYTHING) + "user_language = \"3\"\n";
    const FramesRun run = run_frames(home, home.config("named", spanish), 2, home.path() / "named.png");
    ASSERT_EQ(run.status, 0) << tail(run.log);
    EXPECT_NE(run.log.find("GET_LANGUAGE: \"3\""), std::string::npos) << tail(run.log);
    EXPECT_NE(run.log.find("SET_CORE_OPTIONS_V2_INTL"), std::string::npos) << tail(run.log);
    EXPECT_NE(run.log.find("GET_VARIABLE: torvex_passes = \"1\""), std::string::npos) << tail(run.log);
    const std::set<std::string> without_a_key = {"L2", "R2", "L3", "R3"};
    const std::regex descriptor(R"re(RetroPad, Port (\d+), Button "([^"]+)" => "([^"]+)")re");
    std::set<std::string> inputs;
    std::size_t first_pad = 0;
    for (auto match = std::sregex_iterator(run.log.begin(), run.log.end(), descriptor);
         match != std::sregex_iterator(); ++match) {
        inputs.insert((*match)[3]);
        if ((*match)[1] != "1") continue;
        ++first_pad;
        EXPECT_FALSE(without_a_key.contains((*match)[2])) << (*match)[3] << " on " << (*match)[2];
    }
    // Keys 1-4, the switch and six controls on the first pad, six on the second.
    EXPECT_EQ(inputs.size(), 17u) << tail(run.log);
    EXPECT_EQ(first_pad, 11u);
}

// A ROM set without T-5.ROM: the load fails, and RetroArch takes the
// program's reason as the core's message for its screen, logging it.
TEST_F(RetroArchRuns, AFailedLoadShowsTheProgramsReasonAsAMessage) {
    const auto roms = home.path() / "roms";
    std::filesystem::copy(TORVEX_BOARDTEST_ROM_DIR, roms);
    std::filesystem::remove(roms / "T-5.ROM");
    const FramesRun run = run_frames(home, home.config("missing"), 2, home.path() / "missing.png", roms / "T-1.ROM");
    EXPECT_NE(run.status, 0);
    const std::size_t message = run.log.find("SET_MESSAGE_EXT: ");
    ASSERT_NE(message, std::string::npos) << tail(run.log);
    EXPECT_NE(run.log.find("No se encontraron los ficheros de la ROM", message), std::string::npos) << tail(run.log);
}

// The board test's frame count in a state file of RetroArch's, which holds
// the machine state among its own blocks; -1 until the file holds all of it.
long frames_in_state_file(const std::filesystem::path& file, uint16_t frames) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t state = bytes.find("TORVEXMS");
    if (state == std::string::npos || bytes.size() < state + MACHINE_STATE_BYTES) return -1;
    const std::size_t at = state + MACHINE_STATE_HEADER_BYTES + frames;
    return static_cast<long>(static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]));
}

// At the board's 60 frames a second, driven by commands on the standard
// input: paused, every rewind takes the machine's frame count further back;
// a state saved and loaded takes it back to the count it was saved with.
TEST_F(RetroArchRuns, TheStateCommandsAndTheRewindActOnTheMachine) {
    const uint16_t frames = test_support::read_boardtest_symbols().at("FRAMES");
    // The frames are held to the core's 60 a second, so that the count moves
    // slowly between two commands.
    const std::string driven =
        "stdin_cmd_enable = \"true\"\nrewind_enable = \"true\"\nrewind_granularity = \"1\"\n"
        "vrr_runloop_enable = \"true\"\n";
    DrivenRetroArch retroarch(home, home.config("driven", driven));
    ASSERT_TRUE(retroarch.started());
    const auto count = [&] { return retroarch.read_word(frames); };
    // The program's count starts at 0 once it has set its variables.
    ASSERT_TRUE(poll_until(WAIT, STEP, [&] {
        const long now = count();
        return now >= 30 && now < 1000;
    })) << tail(retroarch.log());

    retroarch.send("PAUSE_TOGGLE");
    ASSERT_TRUE(poll_until(WAIT, STEP, [&] { return retroarch.status() == "PAUSED"; })) << tail(retroarch.log());
    const long paused = count();
    std::vector<long> counts{paused};
    EXPECT_TRUE(poll_until(WAIT, STEP, [&] {
        retroarch.send("REWIND");
        counts.push_back(count());
        return counts.back() >= 0 && counts.back() <= paused - 3;
    })) << tail(retroarch.log());
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend())) << testing::PrintToString(counts);
    retroarch.send("PAUSE_TOGGLE");
    ASSERT_TRUE(poll_until(WAIT, STEP, [&] { return count() > paused; }));

    retroarch.send("SAVE_STATE");
    long saved = -1;
    ASSERT_TRUE(poll_until(WAIT, STEP, [&] {
        saved = frames_in_state_file(home.states() / "T-1.state", frames);
        return saved >= 0;
    })) << tail(retroarch.log());
    ASSERT_TRUE(poll_until(WAIT, STEP, [&] { return count() >= saved + 30; }));
    retroarch.send("LOAD_STATE");
    EXPECT_TRUE(poll_until(WAIT, STEP, [&] {
        const long now = count();
        return now >= saved && now < saved + 30;
    })) << "saved at " << saved << ": " << tail(retroarch.log());

    retroarch.send("QUIT");
    EXPECT_EQ(retroarch.wait_for_exit(WAIT), 0) << tail(retroarch.log());
}

}  // namespace
}  // namespace retroarch_test
