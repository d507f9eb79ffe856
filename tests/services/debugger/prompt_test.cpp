// Signals at the debugger's prompt, with the headless runner reading its
// lines from a terminal (a pseudo-terminal, through the line editor) or from
// a pipe: Ctrl-C drops the line being read and prompts again, SIGTERM and
// SIGHUP end the run at once with 128 + the signal's number, and no other
// process of the runner's group is signalled. The runner is in a group of
// its own, with a witness that keeps the signals sent to the group pending.
// A Ctrl-C is the SIGINT that a terminal sends its foreground group.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "support/case_names.hpp"

namespace debugger_prompt_test {
namespace {

using test_support::PrintTo;

// Long enough for a machine that runs slowly, as one under load does.
constexpr std::chrono::seconds DEADLINE{20};

enum class Input { Terminal, Pipe };

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Keeps the signals that end a run blocked from the witness's fork on, and
// lets them in again at its end.
void block_signals(bool blocked, sigset_t& before) {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) sigaddset(&signals, number);
    sigprocmask(blocked ? SIG_BLOCK : SIG_SETMASK, blocked ? &signals : &before, blocked ? &before : nullptr);
}

// The witness: it waits for SIGUSR1, then ends with 1 when any of the
// signals that end a run was sent to it meanwhile, 0 otherwise.
[[noreturn]] void witness() {
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGUSR1);
    int number = 0;
    sigwait(&wanted, &number);
    sigset_t pending;
    sigpending(&pending);
    const bool signalled = sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
                           sigismember(&pending, SIGHUP) == 1;
    _exit(signalled ? 1 : 0);
}

class DebuggerAtAPrompt {
public:
    ~DebuggerAtAPrompt() {
        for (const pid_t pid : {runner_, witness_}) {
            if (pid <= 0) continue;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (const int fd : {terminal_, pipe_}) {
            if (fd >= 0) close(fd);
        }
    }

    bool start(Input input) {
        terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) return false;
        const std::string terminal_name = ptsname(terminal_);
        int pipe_ends[2] = {-1, -1};
        if (input == Input::Pipe && pipe2(pipe_ends, O_CLOEXEC) != 0) return false;
        const std::string command = std::string("exec env TERM=dumb ") + TORVEX_HEADLESS + " -dir '" +
                                    TORVEX_BOARDTEST_ROM_DIR + "' --debug";
        runner_ = fork();
        if (runner_ < 0) return false;
        if (runner_ == 0) {
            setpgid(0, 0);
            const int slave = open(terminal_name.c_str(), O_RDWR);
            const int in = input == Input::Pipe ? pipe_ends[0] : slave;
            if (slave < 0 || dup2(in, 0) < 0 || dup2(slave, 1) < 0 || dup2(slave, 2) < 0) _exit(127);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(runner_, runner_);
        if (input == Input::Pipe) {
            close(pipe_ends[0]);
            pipe_ = pipe_ends[1];
        }
        sigset_t before;
        block_signals(true, before);
        witness_ = fork();
        if (witness_ == 0) {
            setpgid(0, runner_);
            witness();
        }
        block_signals(false, before);
        return witness_ > 0 && (setpgid(witness_, runner_) == 0 || errno == EACCES);
    }

    // Reads the runner's terminal until its output holds COUNT of PART.
    bool wait_for(const std::string& part, std::size_t count = 1) {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (count_of(output_, part) < count) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            read_some();
        }
        return true;
    }

    // Writes TEXT a little at a time, reading what the runner writes back
    // in between, so that neither waits for the other.
    bool type(const std::string& text) {
        const int fd = pipe_ >= 0 ? pipe_ : terminal_;
        constexpr std::size_t PIECE = 1024;
        for (std::size_t at = 0; at < text.size(); at += PIECE) {
            const std::size_t size = std::min(PIECE, text.size() - at);
            if (write(fd, text.data() + at, size) != static_cast<ssize_t>(size)) return false;
            while (read_some()) {
            }
        }
        return true;
    }

    bool signal(int number) const { return kill(runner_, number) == 0; }

    // The exit status, or -1 when the runner did not exit by the deadline.
    int wait_for_exit() {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        int raw = 0;
        while (waitpid(runner_, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            read_some();
        }
        runner_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // Whether the witness saw no signal of the runner's.
    bool witness_unsignalled() {
        int raw = 0;
        const bool ended = kill(witness_, SIGUSR1) == 0 && waitpid(witness_, &raw, 0) == witness_;
        witness_ = -1;
        return ended && WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    }

    const std::string& output() const { return output_; }

private:
    // What the terminal has to read within a short while; false when it had
    // nothing, or is closed.
    bool read_some() {
        pollfd ready{terminal_, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(terminal_, chunk, sizeof chunk);
        if (n <= 0) return false;
        output_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t runner_ = -1;
    pid_t witness_ = -1;
    int terminal_ = -1;
    int pipe_ = -1;
    std::string output_;
};

const std::string PROMPT = "(debug) ";

struct SignalCase {
    const char* name;
    Input input;
    int signal;
    int status;
};

class DebuggerPromptSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(DebuggerPromptSignal, ActsAtOnceOnTheRunnerAlone) {
    const SignalCase& c = GetParam();
    DebuggerAtAPrompt run;
    ASSERT_TRUE(run.start(c.input));
    ASSERT_TRUE(run.wait_for(PROMPT)) << run.output();
    // At a terminal, a line half typed: a Ctrl-C drops it.
    if (c.input == Input::Terminal && c.signal == SIGINT) {
        ASSERT_TRUE(run.type("bp 8000"));
        ASSERT_TRUE(run.wait_for(PROMPT + "bp 8000")) << run.output();
    }
    ASSERT_TRUE(run.signal(c.signal));
    if (c.signal == SIGINT) {
        ASSERT_TRUE(run.wait_for(PROMPT, 2)) << "no new prompt:\n" << run.output();
        ASSERT_TRUE(run.type("bplist\n"));
        ASSERT_TRUE(run.wait_for("no breakpoints")) << run.output();
        ASSERT_TRUE(run.type("quit\n"));
    }
    EXPECT_EQ(run.wait_for_exit(), c.status) << run.output();
    EXPECT_TRUE(run.witness_unsignalled()) << "the runner signalled its process group";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, DebuggerPromptSignal,
    ::testing::Values(SignalCase{"CtrlCAtATerminalDropsTheLineAndPromptsAgain", Input::Terminal, SIGINT, 0},
                      SignalCase{"CtrlCAtAPipePromptsAgain", Input::Pipe, SIGINT, 0},
                      SignalCase{"TerminateAtATerminalEndsTheRun", Input::Terminal, SIGTERM, 128 + SIGTERM},
                      SignalCase{"HangUpAtATerminalEndsTheRun", Input::Terminal, SIGHUP, 128 + SIGHUP},
                      SignalCase{"TerminateAtAPipeEndsTheRun", Input::Pipe, SIGTERM, 128 + SIGTERM},
                      SignalCase{"HangUpAtAPipeEndsTheRun", Input::Pipe, SIGHUP, 128 + SIGHUP}),
    [](const auto& info) { return std::string(info.param.name); });

// The line editor's line is bounded as a plain line is: past 4,096 bytes it
// is refused, its rest skipped, and the next line is edited as usual.
TEST(DebuggerPromptLine, OverTheBoundAtATerminalIsRefusedAndTheConsoleReadsOn) {
    DebuggerAtAPrompt run;
    ASSERT_TRUE(run.start(Input::Terminal));
    ASSERT_TRUE(run.wait_for(PROMPT)) << run.output();
    ASSERT_TRUE(run.type("bp 8000" + std::string(4100, ' ') + "\n"));
    ASSERT_TRUE(run.wait_for("error: a line is at most 4096 bytes; this one is not run")) << run.output();
    ASSERT_TRUE(run.type("bplist\n"));
    ASSERT_TRUE(run.wait_for("no breakpoints")) << run.output();
    ASSERT_TRUE(run.type("quit\n"));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.output();
}

// Tab completes the word before the cursor: a command, then a register
// typed in small letters, which takes the register's own name.
TEST(DebuggerPromptLine, TabCompletesCommandsAndRegistersAtATerminal) {
    DebuggerAtAPrompt run;
    ASSERT_TRUE(run.start(Input::Terminal));
    ASSERT_TRUE(run.wait_for(PROMPT)) << run.output();
    ASSERT_TRUE(run.type("bpl\t\n"));
    ASSERT_TRUE(run.wait_for("no breakpoints")) << run.output();
    ASSERT_TRUE(run.type("reg\tp\t=8123\n"));
    ASSERT_TRUE(run.wait_for(" PC=8123 ")) << run.output();
    ASSERT_TRUE(run.type("quit\n"));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.output();
}

}  // namespace
}  // namespace debugger_prompt_test
