// The program's start-up against what may come at any moment of it. A stop
// signal at known moments (as the ROM load begins, with no display at all;
// as it ends; as the window is created and as it is mapped) ends it as Esc
// would, with the farewell and 128 + the signal's number: never by the
// signal's own default, nor by the graphics library's handlers. A window
// destroyed the moment it is created or mapped ends it with the lost
// display's message and 255, instead of hanging. The program is started
// stopped and let go once what acts at the moment watches for it: the
// kernel's notes of the ROM files opened and closed, or a client of the
// display that sees the window come.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "common/console_texts.hpp"
#include "frontends/window/program_texts.hpp"
#include "support/case_names.hpp"
#include "support/file_notes.hpp"
#include "support/rom_fixture.hpp"
#include "support/x_session.hpp"

namespace start_up_e2e {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using namespace program_e2e;
using test_support::FileNotes;
using test_support::PrintTo;

// Long enough for a machine that runs slowly, as one under load does.
constexpr milliseconds MOMENT_TIMEOUT{10000};
constexpr milliseconds END_TIMEOUT{10000};
constexpr milliseconds WATCHER_POLL_STEP{10};

enum class Moment { RomLoadBegins, RomLoadEnds, WindowCreated, WindowMapped };

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program on a ROM set of its own, whose files no other test opens.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
        ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    }

    bool launch(bool with_display) {
        return program.start(build_program(TORVEX_PROGRAM, {"-dir", roms.dir().string()}),
                             with_display ? x.display() : "", work.path(), work.path() / "program.out", -1, {}, {},
                             StartOptions{.stopped = true});
    }

    // A client of the display acts the moment the window is created (or
    // mapped) with ACTION, the tool's words for it; watching once true.
    bool watch_for_the_window(Moment moment, const std::vector<std::string>& action) {
        std::vector<std::string> arguments{moment == Moment::WindowMapped ? "mapped" : "created"};
        arguments.insert(arguments.end(), action.begin(), action.end());
        const fs::path said = work.path() / "watcher.out";
        return watcher.start(build_program(TORVEX_FIRST_WINDOW, arguments), x.display(), work.path(), said) &&
               poll_until(MOMENT_TIMEOUT, WATCHER_POLL_STEP, [&] { return read_text(said) == "watching\n"; });
    }

    // Lets the stopped program go and sends it the signal at the moment.
    bool signal_at(Moment moment, int number) {
        if (moment == Moment::WindowCreated || moment == Moment::WindowMapped) {
            const std::vector<std::string> action{"signal", std::to_string(program.pid()), std::to_string(number)};
            return watch_for_the_window(moment, action) && program.resume();
        }
        const FileNotes notes(roms.dir());
        const bool begins = moment == Moment::RomLoadBegins;
        return program.resume() &&
               notes.wait_for(begins ? IN_OPEN : IN_CLOSE_NOWRITE, begins ? "T-1.ROM" : "T-18.ROM", MOMENT_TIMEOUT) &&
               program.signal(number);
    }

    RomFixture roms;
    TempFolder work;
    XSession x;
    ChildProcess program;
    ChildProcess watcher;
};

struct MomentCase {
    const char* name;
    Moment moment;
    bool display;
};

struct SignalCase {
    const char* name;
    int number;
};

class StartUpSignalTest : public StartUpTest,
                          public ::testing::WithParamInterface<std::tuple<MomentCase, SignalCase>> {};

// Without a display, the end before the window shows: the program would
// otherwise say it has none, with 255.
TEST_P(StartUpSignalTest, EndsItAsEscWouldWithTheSignalsStatus) {
    const auto& [moment, signal] = GetParam();
    ASSERT_TRUE(launch(moment.display));
    ASSERT_TRUE(signal_at(moment.moment, signal.number)) << "the moment did not come";
    const ProcessEnd end = program.wait_for_exit(END_TIMEOUT);
    ASSERT_TRUE(end.exited) << "the program did not end by itself; it wrote:\n" << end.output;
    EXPECT_EQ(end.status, 128 + signal.number) << end.output;
    EXPECT_EQ(end.output, start_up_text() + farewell_text());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StartUpSignalTest,
    ::testing::Combine(::testing::Values(MomentCase{"AsTheRomLoadBeginsWithoutADisplay", Moment::RomLoadBegins, false},
                                         MomentCase{"AsTheRomLoadEnds", Moment::RomLoadEnds, true},
                                         MomentCase{"AsTheWindowIsCreated", Moment::WindowCreated, true},
                                         MomentCase{"AsTheWindowIsMapped", Moment::WindowMapped, true}),
                       ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

class StartUpLostWindowTest : public StartUpTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(StartUpLostWindowTest, EndsWithTheLostDisplaysMessageInsteadOfHanging) {
    ASSERT_TRUE(launch(true));
    ASSERT_TRUE(watch_for_the_window(GetParam().moment, {"destroy"}) && program.resume());
    const ProcessEnd end = program.wait_for_exit(END_TIMEOUT);
    ASSERT_TRUE(end.exited) << "the program did not end when its window went; it wrote:\n" << end.output;
    EXPECT_EQ(end.status, 255) << end.output;
    EXPECT_EQ(end.output, start_up_text() + TEXT_DISPLAY_LOST.spanish);
}

INSTANTIATE_TEST_SUITE_P(Destroyed, StartUpLostWindowTest,
                         ::testing::Values(MomentCase{"AsItIsCreated", Moment::WindowCreated, true},
                                           MomentCase{"AsItIsMapped", Moment::WindowMapped, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace start_up_e2e
