// The window form of the debugger end to end: the program with -debug on the
// board-test ROM set in a window of a private X server, its console given
// a script and then a pipe on standard input. F12 in the window stops the
// running machine and hands the console the next line; go lets the machine
// run again, and the history holds what ran before the key; quit ends the
// program with its farewell, as Esc does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "common/console_texts.hpp"
#include "support/case_names.hpp"
#include "support/x_session.hpp"

namespace debugger_e2e {
namespace {

using namespace torvex;

using program_e2e::milliseconds;
using test_support::PrintTo;

// Long enough for a machine that runs slowly, as one under load does.
constexpr milliseconds STOP_TIMEOUT{10000};
constexpr milliseconds OUTPUT_POLL_STEP{20};

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class DebuggerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.server_ready()) << "Xvfb did not start"; }

    // Taps F12 and waits for the console's STOPS-th stop by the key.
    ::testing::AssertionResult stop_with_the_key(std::size_t stops) {
        if (!x.tap("F12")) return ::testing::AssertionFailure() << "could not tap F12";
        const bool stopped = program_e2e::poll_until(STOP_TIMEOUT, OUTPUT_POLL_STEP, [&] {
            return count_of(x.program_output(), TEXT_DEBUG_STOP_KEY) == stops;
        });
        if (!stopped) return ::testing::AssertionFailure() << "no stop " << stops << ":\n" << x.program_output();
        return ::testing::AssertionSuccess();
    }

    // Starts the program with -debug, its standard input a pipe whose end
    // for writing is returned (-1 when it could not be made).
    int start_with_a_console() {
        std::filesystem::create_directories(x.work_folder());
        const std::filesystem::path fifo = x.work_folder() / "console";
        if (mkfifo(fifo.c_str(), 0600) != 0) return -1;
        // Read and write, so that neither end waits for the other to open.
        const int pipe = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        if (pipe >= 0 && !x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-debug"}, fifo)) {
            close(pipe);
            return -1;
        }
        return pipe;
    }

    // Waits for the program's COUNT-th prompt.
    bool prompts(std::size_t count) {
        return program_e2e::poll_until(STOP_TIMEOUT, OUTPUT_POLL_STEP,
                                       [&] { return count_of(x.program_output(), TEXT_DEBUG_PROMPT) == count; });
    }

    program_e2e::XSession x;
};

// Writes LINE into the pipe of the program's standard input.
bool send(int pipe, const std::string& line) {
    return write(pipe, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

TEST_F(DebuggerWindowTest, F12StopsGoGoesOnAndQuitEndsWithTheFarewell) {
    std::filesystem::create_directories(x.work_folder());
    std::ofstream(x.work_folder() / "debug.txt") << "go\n";
    const std::filesystem::path fifo = x.work_folder() / "console";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Read and write, so that neither end waits for the other to open.
    const int pipe = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-debug", "--debug-script", "debug.txt"}, fifo))
        << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(stop_with_the_key(1));
    // The history holds the instructions of the free run the key stopped.
    ASSERT_TRUE(send(pipe, "history 2\n"));
    const std::regex two_listed("\\(debug\\) history 2\n(  [0-9A-F]{4}  [^\n]*\n){2}\\(debug\\) ");
    ASSERT_TRUE(program_e2e::poll_until(STOP_TIMEOUT, OUTPUT_POLL_STEP, [&] {
        return std::regex_search(x.program_output(), two_listed);
    })) << x.program_output();
    ASSERT_TRUE(send(pipe, "go\n"));
    // The second stop is one only if that go let the machine run on.
    ASSERT_TRUE(stop_with_the_key(2));
    ASSERT_TRUE(send(pipe, "quit\n"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    close(pipe);
    ASSERT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.status, 0) << end.output;
    EXPECT_EQ(count_of(end.output, TEXT_DEBUG_STOP_START), 1u) << end.output;
    // Every stop shows the registers next.
    EXPECT_NE(end.output.find(std::string(TEXT_DEBUG_STOP_KEY) + "A="), std::string::npos) << end.output;
    EXPECT_NE(end.output.find(TEXT_FAREWELL_FREE), std::string::npos) << end.output;
}

// At the prompt, a Ctrl-C gives a new prompt and SIGTERM ends the program
// at once, with its farewell and the signal's status, while the console
// waits for a line from a pipe.
TEST_F(DebuggerWindowTest, InterruptAtThePromptPromptsAgainAndTerminateEndsTheProgram) {
    const int pipe = start_with_a_console();
    ASSERT_GE(pipe, 0) << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(prompts(1)) << x.program_output();
    ASSERT_TRUE(x.signal_program(SIGINT));
    ASSERT_TRUE(prompts(2)) << "no new prompt:\n" << x.program_output();
    ASSERT_TRUE(x.signal_program(SIGTERM));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    close(pipe);
    ASSERT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.status, 128 + SIGTERM) << end.output;
    EXPECT_NE(end.output.find(TEXT_FAREWELL_FREE), std::string::npos) << end.output;
}

// While the console waits for a line, the window is looked at: Esc or its
// close button end the program as a quit does, with the farewell.
struct PromptQuitCase {
    const char* name;
    bool (*ask)(program_e2e::XSession& x);
};

class DebuggerWindowPromptQuit : public DebuggerWindowTest, public ::testing::WithParamInterface<PromptQuitCase> {};

TEST_P(DebuggerWindowPromptQuit, EndsTheProgramWithTheFarewell) {
    const int pipe = start_with_a_console();
    ASSERT_GE(pipe, 0) << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(prompts(1)) << x.program_output();
    ASSERT_TRUE(GetParam().ask(x));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    close(pipe);
    ASSERT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.status, 0) << end.output;
    EXPECT_NE(end.output.find(TEXT_FAREWELL_FREE), std::string::npos) << end.output;
}

INSTANTIATE_TEST_SUITE_P(
    Window, DebuggerWindowPromptQuit,
    ::testing::Values(PromptQuitCase{"Escape", [](program_e2e::XSession& x) { return x.tap("Escape"); }},
                      PromptQuitCase{"CloseButton", [](program_e2e::XSession& x) { return x.request_close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A script over 16 MB is refused before the ROM set is read.
TEST(DebuggerWindowStart, ScriptOverSixteenMegabytesIsRefused) {
    program_e2e::TempFolder work;
    const std::filesystem::path script = work.path() / "huge.txt";
    std::ofstream(script) << "quit\n";
    std::filesystem::resize_file(script, (std::size_t{16} << 20) + 1);
    const program_e2e::ProcessEnd end =
        program_e2e::run_without_display_apart({"-debug", "--debug-script", script.string()}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.errors, "torvex: " + script.string() +
                              ": the debugger's script is larger than 16 MB (16777216 bytes), the most it may be\n");
}

// Without -debug the key does nothing: the program runs on and Esc ends it.
TEST_F(DebuggerWindowTest, F12DoesNothingWithoutTheDebugger) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR})) << x.program_output();
    ASSERT_TRUE(x.tap("F12"));
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.status, 0) << end.output;
    EXPECT_EQ(end.output.find(TEXT_DEBUG_STOP_KEY), std::string::npos) << end.output;
    EXPECT_NE(end.output.find(TEXT_FAREWELL_FREE), std::string::npos) << end.output;
}

}  // namespace
}  // namespace debugger_e2e
