// The program run for real in a private X server: every session starts its
// own Xvfb display and its own working folder, so sessions run side by side
// and no key ever reaches the user's desktop.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace program_e2e {

using std::chrono::milliseconds;

// Asks ready() every step until it says yes or the timeout has passed;
// whether it said yes.
template <typename Ready>
bool poll_until(milliseconds timeout, milliseconds step, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// How a child process ended.
struct ProcessEnd {
    bool exited = false;  // false: still running at the deadline, so it was killed
    int status = -1;      // the exit status when it exited (255 for a return of -1)
    std::string output;   // what it wrote to stdout, and to stderr unless that was kept apart
    std::string errors;   // what it wrote to stderr when kept apart
};

// The settings folder (XDG_CONFIG_HOME) and the data folder
// (XDG_DATA_HOME) of every child, in its working folder.
inline constexpr char CONFIG_FOLDER[] = "config";
inline constexpr char DATA_FOLDER[] = "data";

// A program of the build with its arguments, run by the emulator when the
// build is for another machine.
std::vector<std::string> build_program(const char* program, const std::vector<std::string>& arguments);

// How a child starts, besides its command and its files.
struct StartOptions {
    // Stopped before it runs its program, until resume(): whatever watches
    // for a moment of its start-up is in place before anything can happen.
    bool stopped = false;
    // No file it writes grows beyond this many bytes (RLIMIT_FSIZE); its
    // standard output and error, when files, count too.
    rlim_t file_size_limit = RLIM_INFINITY;
    // NAME=VALUE entries of its environment, each in place of the test's
    // own of that name and of the ones given it.
    std::vector<std::string> environment = {};
};

// A fresh folder under the system's temporary folder, removed with all it
// holds at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A child process started with fork and exec; a child still running when
// the object ends is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs argv[0] (a path) in folder with the test's environment, DISPLAY
    // replaced by display (or removed when display is empty), XDG_CONFIG_HOME
    // by folder/CONFIG_FOLDER and XDG_DATA_HOME by folder/DATA_FOLDER, and the
    // options' entries in place of any, stdin from input (/dev/null
    // when empty) and stdout and stderr into output, stderr into errors when
    // given.
    // inherited_fd, when not -1, stays open in the child.
    bool start(const std::vector<std::string>& argv, const std::string& display, const std::filesystem::path& folder,
               const std::filesystem::path& output, int inherited_fd = -1, const std::filesystem::path& errors = {},
               const std::filesystem::path& input = {}, const StartOptions& options = {});

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Lets a child started stopped run its program.
    bool resume() const { return signal(SIGCONT); }

    // Waits for the exit until the timeout; then kills the child.
    ProcessEnd wait_for_exit(milliseconds timeout);

    // Asks the child to stop with SIGTERM, then kills it if it does not.
    void stop();

    // Sends the child a signal; false when it is not running.
    bool signal(int number) const;

private:
    bool reap(milliseconds timeout, int& raw_status);

    pid_t pid_ = -1;
    std::filesystem::path output_;
    std::filesystem::path errors_;
};

// Runs the program with the arguments in folder, with no DISPLAY at all,
// and waits for its end.
ProcessEnd run_without_display(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

// The same with stderr kept apart, and stdout into OUTPUT when given (a
// device such as /dev/full, which is then not read back).
ProcessEnd run_without_display_apart(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                                     const std::filesystem::path& output = {}, const StartOptions& options = {});

// One private X server, 24 bits deep, and, once started, the program in it.
class XSession {
public:
    // The server's screen must hold the whole window for its pixels to be read.
    explicit XSession(int screen_width = 640, int screen_height = 480);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Whether the X server came up; ":N" once it did.
    bool server_ready() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // The program's working folder, empty until the test fills it.
    std::filesystem::path work_folder() const { return folder_.path() / "work"; }

    // Starts the program, waits for its window and moves the pointer over
    // it, which gives it the keyboard. False when no window showed up.
    // Standard input from INPUT (a pipe, say), /dev/null when empty; the
    // options not stopped, as the window is waited for.
    bool start_program(const std::vector<std::string>& arguments, const std::filesystem::path& input = {},
                       const StartOptions& options = {});

    // The same for the program at PROGRAM (an installed one, say), run in
    // FOLDER rather than the session's working folder.
    bool start_program_at(const std::filesystem::path& program, const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments, const StartOptions& options = {});

    // Presses a key (an X key name such as "Escape" or "F5") and leaves it
    // down, or lets it go.
    bool press(const std::string& key);
    bool release(const std::string& key);

    // Holds a key for a while.
    bool hold(const std::string& key, milliseconds duration);
    bool tap(const std::string& key) { return hold(key, TAP); }

    // Sends the window what a window manager sends for its close button.
    bool request_close();

    // Destroys the program's window from outside, as another client may.
    bool destroy_window();

    // Ends the X server under the program.
    void stop_server() { server_.stop(); }

    // Sends the program a signal.
    bool signal_program(int number) const { return program_.signal(number); }

    // Writes what the window shows as a binary PPM of 8-bit guns, the
    // window's size.
    bool save_window_pixels(const std::filesystem::path& ppm);

    // The same of the whole display: what a full screen shows.
    bool save_display_pixels(const std::filesystem::path& ppm);

    ProcessEnd wait_for_exit(milliseconds timeout = EXIT_TIMEOUT);

    // What the program has written so far, for the message of a failure.
    std::string program_output() const;

    // Long enough for many polls of the program, short of the X server's
    // key repeat, which would read as a release and a second press.
    static constexpr milliseconds TAP{300};
    static constexpr milliseconds EXIT_TIMEOUT{5000};

private:
    // Waits for the program's window and moves the pointer over it.
    bool find_the_window();
    ProcessEnd run_tool(const std::vector<std::string>& argv);
    bool start_server(int screen_width, int screen_height);

    TempFolder folder_;
    ChildProcess server_;
    ChildProcess program_;
    std::string display_;
    std::string window_;
};

// What the window showed, read back from the PPM of save_window_pixels.
struct WindowPicture {
    bool loaded = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 8-bit guns, row-major

    std::array<uint8_t, 3> at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

WindowPicture load_window_picture(const std::filesystem::path& ppm);

}  // namespace program_e2e
