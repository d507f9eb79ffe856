/*
 * Runs programs as child processes and drives one of them inside a private X server. ChildProcess
 * does the forking, waiting and killing; XSession holds one for Xvfb, one for the program, and
 * makes a short-lived one for each tool it runs on its display. The order is fixed: the
 * constructor makes the folders and starts the server, a start call then launches the program and
 * fills in window_, and the calls that act on that window need the id found there. Failures of a
 * step come back as false or as a ProcessEnd whose exited is false.
 */
#include "support/x_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

namespace program_e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr milliseconds SERVER_START_TIMEOUT{10000};
constexpr milliseconds WINDOW_TIMEOUT{10000};
constexpr milliseconds TOOL_TIMEOUT{5000};
constexpr milliseconds STOP_TIMEOUT{2000};
constexpr milliseconds POLL_STEP{10};
// Coarser than POLL_STEP, since each round of the window search starts a whole xdotool process.
constexpr milliseconds WINDOW_POLL_STEP{50};

// The program installs its keyboard just after its window is mapped; a key
// pressed in between would never be seen. Under an emulator those few steps
// take many times longer.
constexpr milliseconds KEYBOARD_SETTLE{TORVEX_EMULATOR[0] != '\0' ? 2000 : 200};

// A tool named without a folder is looked for along PATH, as a shell would.
std::string find_executable(const std::string& name) {
    // A name with a slash is already a path and is not searched for.
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    // Nothing was found: execve does not search PATH, so the bare name is then taken relative to
    // the child's folder.
    return name;
}

// The user's own settings and data never reach a test's program: its
// settings and data folders are in its working folder. Nor does the user's
// language: without a locale given, it speaks the C locale's Spanish.
bool of_the_locale(const std::string& name) {
    // rfind from position 0 can match only at the very start, so LC_ALL counts and MY_LC_ALL does
    // not.
    return name == "LANG" || name == "LANGUAGE" || name == "LOCPATH" || name.rfind("LC_", 0) == 0;
}

// Builds the child's environment in two layers: first the entries that must win, gathered by name
// in chosen, then whatever of the test's own environment does not clash with them.
std::vector<std::string> environment_for(const std::string& display, const std::filesystem::path& folder,
                                         const std::vector<std::string>& given) {
    // The child changes into its folder before it runs, so a relative path in these variables
    // would be looked up from the wrong place.
    const std::filesystem::path whole = std::filesystem::absolute(folder);
    // By name: a later entry of a name takes the place of an earlier one.
    std::map<std::string, std::string> chosen;
    const auto choose = [&](const std::string& entry) { chosen[entry.substr(0, entry.find('='))] = entry; };
    choose("XDG_CONFIG_HOME=" + (whole / CONFIG_FOLDER).string());
    choose("XDG_DATA_HOME=" + (whole / DATA_FOLDER).string());
    // These come after the two folders, so a test can replace XDG_CONFIG_HOME or XDG_DATA_HOME
    // with an entry of its own.
    for (const std::string& entry : given) choose(entry);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // The test's own DISPLAY is dropped in every case, which is why an empty display leaves it
        // unset. Locale variables are dropped only here: one that was given still gets in through
        // chosen.
        if (name != "DISPLAY" && chosen.count(name) == 0 && !of_the_locale(name)) environment.push_back(text);
    }
    if (!display.empty()) environment.push_back("DISPLAY=" + display);
    for (const auto& [name, entry] : chosen) environment.push_back(entry);
    return environment;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until execve. The closing null is how execve finds the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the display number Xvfb writes, with its newline, once it accepts clients.
std::string read_display_number(int fd) {
    std::string number;
    const auto deadline = Clock::now() + SERVER_START_TIMEOUT;
    while (Clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        // Waits at most one step, so the deadline is looked at again even while the server stays
        // silent.
        if (poll(&readable, 1, static_cast<int>(POLL_STEP.count())) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) return "";  // the server ended before it was ready
        if (c == '\n') return number;
        number += c;
    }
    // Digits that came without their newline are thrown away, since the number may be incomplete.
    return "";
}

}  // namespace

// The emulator's setting is split at white space and put in front: "emu -L /x" with program P and
// argument a gives emu, -L, /x, P, a. An empty setting adds nothing, and P is run directly.
std::vector<std::string> build_program(const char* program, const std::vector<std::string>& arguments) {
    std::istringstream emulator(TORVEX_EMULATOR);
    std::vector<std::string> argv{std::istream_iterator<std::string>(emulator), std::istream_iterator<std::string>()};
    argv.emplace_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern. If it fails, path_ stays empty,
    // which is what the XSession constructor checks for.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failed removal there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// SIGKILL cannot be caught or ignored, so the blocking wait comes to an end, and it also keeps the
// child from staying behind as a zombie.
ChildProcess::~ChildProcess() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& display,
                         const std::filesystem::path& folder, const std::filesystem::path& output, int inherited_fd,
                         const std::filesystem::path& errors, const std::filesystem::path& input,
                         const StartOptions& options) {
    // A second start would overwrite pid_ and lose the only handle on the first child.
    if (running() || argv.empty()) return false;
    // Everything the child needs is made before the fork: after it the child
    // only calls what is safe there.
    std::vector<std::string> arguments = argv;
    arguments[0] = find_executable(argv[0]);
    std::vector<std::string> environment = environment_for(display, folder, options.environment);
    const std::vector<char*> argument_pointers = pointers_to(arguments);
    const std::vector<char*> environment_pointers = pointers_to(environment);
    const std::string folder_name = folder.string(), output_name = output.string(), errors_name = errors.string();
    const std::string input_name = input.empty() ? "/dev/null" : input.string();
    // Kept for wait_for_exit, which reads these files back once the child has ended.
    output_ = output;
    errors_ = errors;

    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The files are opened before chdir, so relative names count from the test's folder, not
        // the child's. Close-on-exec removes these descriptors at execve, while the copies dup2
        // makes at 0, 1 and 2 stay open.
        const int out = open(output_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Without a file for errors, both streams share one open file and so one write position;
        // opening the output twice would let them write over each other.
        const int err =
            errors_name.empty() ? out : open(errors_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int in = open(input_name.c_str(), O_RDONLY | O_CLOEXEC);
        if (out < 0 || err < 0 || in < 0 || chdir(folder_name.c_str()) != 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            // _exit skips the exit handlers and stdio buffers copied from the test, which would
            // otherwise run or be written a second time. start has no other word of this: the
            // failure shows as status 127 in wait_for_exit.
            _exit(127);
        }
        // Clears close-on-exec in the child's own table only; the test's descriptor keeps the
        // flag, so children started later do not inherit it.
        if (inherited_fd >= 0) fcntl(inherited_fd, F_SETFD, 0);
        rlimit file_size{};
        getrlimit(RLIMIT_FSIZE, &file_size);
        // Only the soft limit is changed, and it may not exceed the hard one: a request of 1024
        // under a hard limit of 4096 gives 1024, and RLIM_INFINITY gives 4096.
        file_size.rlim_cur = std::min(file_size.rlim_max, options.file_size_limit);
        // The stop comes last before execve, with files, folder and limit already in place, so
        // SIGCONT leads straight into the program.
        if (setrlimit(RLIMIT_FSIZE, &file_size) != 0 || (options.stopped && raise(SIGSTOP) != 0)) _exit(127);
        execve(argument_pointers[0], argument_pointers.data(), environment_pointers.data());
        _exit(127);
    }
    pid_ = pid;
    // A resume sent before the child stops would be lost.
    int raw_status = 0;
    // WUNTRACED makes waitpid return for a child that has stopped, not only for one that has
    // ended.
    return !options.stopped || (waitpid(pid_, &raw_status, WUNTRACED) == pid_ && WIFSTOPPED(raw_status));
}

// Polls for the child's end without blocking. False has two meanings, which callers tell apart
// with running(): still true means the time ran out, and no longer true means waitpid failed and
// there is no child left to wait for.
bool ChildProcess::reap(milliseconds timeout, int& raw_status) {
    pid_t done = 0;
    const bool ended = poll_until(timeout, POLL_STEP, [&] {
        done = waitpid(pid_, &raw_status, WNOHANG);
        // waitpid gives 0 while the child runs, its pid once it has ended and -1 on an error,
        // which more polling would not cure.
        return done == pid_ || done < 0;
    });
    if (!ended) return false;
    // Once collected, the pid may be given to another process, so it must not be signalled again.
    pid_ = -1;
    return done > 0;
}

ProcessEnd ChildProcess::wait_for_exit(milliseconds timeout) {
    ProcessEnd end;
    if (!running()) return end;
    int raw_status = 0;
    if (reap(timeout, raw_status)) {
        // A child ended by a signal leaves exited false and status -1, just as one killed at the
        // deadline does.
        end.exited = WIFEXITED(raw_status);
        if (end.exited) end.status = WEXITSTATUS(raw_status);
    } else if (running()) {
        // The files are read only after this wait, when the child can write no more to them.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // A device (/dev/full) holds nothing to read back.
    if (std::filesystem::is_regular_file(output_)) end.output = read_file(output_);
    if (!errors_.empty()) end.errors = read_file(errors_);
    return end;
}

// The check matters: pid_ is -1 without a child, and kill takes -1 as every process the user may
// signal.
bool ChildProcess::signal(int number) const { return running() && kill(pid_, number) == 0; }

void ChildProcess::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    int raw_status = 0;
    // A successful reap has already collected the child, and without a child there is nothing to
    // kill.
    if (reap(STOP_TIMEOUT, raw_status) || !running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

namespace {

// Runs the program to its end with an empty display, which removes DISPLAY from its environment. A
// failed start gives a default ProcessEnd, with exited false and status -1.
ProcessEnd run_alone(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     const std::filesystem::path& output, const std::filesystem::path& errors,
                     const StartOptions& options = {}) {
    ChildProcess program;
    if (!program.start(build_program(TORVEX_PROGRAM, arguments), "", folder, output, -1, errors, {}, options)) {
        return {};
    }
    return program.wait_for_exit(XSession::EXIT_TIMEOUT);
}

}  // namespace

ProcessEnd run_without_display(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    // The folder lasts until the result has been built, so the log is read into ProcessEnd before
    // it is removed.
    TempFolder logs;
    return run_alone(arguments, folder, logs.path() / "program.out", {});
}

ProcessEnd run_without_display_apart(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                                     const std::filesystem::path& output, const StartOptions& options) {
    TempFolder logs;
    return run_alone(arguments, folder, output.empty() ? logs.path() / "program.out" : output,
                     logs.path() / "program.err", options);
}

XSession::XSession(int screen_width, int screen_height) {
    std::error_code ignored;
    // Returning early leaves display_ empty, so server_ready() is false and the start calls refuse
    // to run.
    if (folder_.path().empty() || !std::filesystem::create_directory(work_folder(), ignored)) return;
    // The server may be running without having told its number in time; it is of no use then.
    if (!start_server(screen_width, screen_height)) server_.stop();
}

// The program ends first; the server, asked to stop rather than killed,
// removes its lock file and socket.
XSession::~XSession() {
    program_.stop();
    server_.stop();
}

// Xvfb picks a free display number itself and writes it to the descriptor
// it is given, which keeps sessions started at the same time apart. It must
// not reset when its last client leaves: a window search that ends just as
// the program connects would otherwise take the program's connection down.
bool XSession::start_server(int screen_width, int screen_height) {
    int ends[2];
    // Both ends close on exec, so other children do not hold the pipe open; start lifts this for
    // the writing end in the server alone.
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    const std::string screen = std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24";
    const bool started = server_.start({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen,
                                        "-nolisten", "tcp", "-noreset"},
                                       "", folder_.path(), folder_.path() / "xvfb.log", ends[1]);
    // The server has its own copy by now. If the test kept this one open, the read would never see
    // the end of the pipe when the server dies, and would wait out the whole timeout.
    close(ends[1]);
    const std::string number = started ? read_display_number(ends[0]) : "";
    close(ends[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

// Each run truncates tool.out, so the output returned is that of this tool alone. A tool that
// could not be started has exited false, which is why callers check exited before status.
ProcessEnd XSession::run_tool(const std::vector<std::string>& argv) {
    ChildProcess tool;
    if (!tool.start(argv, display_, folder_.path(), folder_.path() / "tool.out")) return {};
    return tool.wait_for_exit(TOOL_TIMEOUT);
}

bool XSession::start_program(const std::vector<std::string>& arguments, const std::filesystem::path& input,
                             const StartOptions& options) {
    // Each step runs only if the one before it succeeded.
    return server_ready() && program_.start(build_program(TORVEX_PROGRAM, arguments), display_, work_folder(),
                                            folder_.path() / "program.out", -1, {}, input, options) &&
           find_the_window();
}

bool XSession::start_program_at(const std::filesystem::path& program, const std::filesystem::path& folder,
                                const std::vector<std::string>& arguments, const StartOptions& options) {
    return server_ready() &&
           program_.start(build_program(program.c_str(), arguments), display_, folder, folder_.path() / "program.out",
                          -1, {}, {}, options) &&
           find_the_window();
}

bool XSession::find_the_window() {
    const bool found = poll_until(WINDOW_TIMEOUT, WINDOW_POLL_STEP, [&] {
        const ProcessEnd search = run_tool({"xdotool", "search", "--onlyvisible", "--name", "^Torvex$"});
        // xdotool prints one id a line and the first is kept: "123\n456\n" gives "123".
        if (search.exited && search.status == 0) window_ = search.output.substr(0, search.output.find('\n'));
        return !window_.empty();
    });
    if (!found) return false;
    // Without a window manager the keyboard goes to the window under the pointer.
    const ProcessEnd moved = run_tool({"xdotool", "mousemove", "--window", window_, "10", "10"});
    std::this_thread::sleep_for(KEYBOARD_SETTLE);
    return moved.exited && moved.status == 0;
}

// The key stays down after xdotool has ended, because the X server holds its state; release is a
// separate run.
bool XSession::press(const std::string& key) {
    const ProcessEnd down = run_tool({"xdotool", "keydown", key});
    return down.exited && down.status == 0;
}

bool XSession::release(const std::string& key) {
    const ProcessEnd up = run_tool({"xdotool", "keyup", key});
    return up.exited && up.status == 0;
}

bool XSession::hold(const std::string& key, milliseconds duration) {
    const bool down = press(key);
    std::this_thread::sleep_for(duration);
    // release stands first so that it runs even when the press failed; the other way round, &&
    // would skip it and could leave the key down.
    return release(key) && down;
}

bool XSession::destroy_window() {
    if (window_.empty()) return false;
    const ProcessEnd closed = run_tool({"xdotool", "windowclose", window_});
    return closed.exited && closed.status == 0;
}

bool XSession::request_close() {
    if (window_.empty()) return false;
    // The test's own helper goes through build_program, so it runs under the emulator when there
    // is one; xdotool is called directly.
    const ProcessEnd sent = run_tool(build_program(TORVEX_CLOSE_WINDOW, {window_}));
    return sent.exited && sent.status == 0;
}

// Give an absolute path: run_tool starts the helper in the session's folder, so a relative one
// would be written there.
bool XSession::save_window_pixels(const std::filesystem::path& ppm) {
    if (window_.empty()) return false;
    const ProcessEnd saved = run_tool(build_program(TORVEX_WINDOW_PIXELS, {window_, ppm.string()}));
    return saved.exited && saved.status == 0;
}

bool XSession::save_display_pixels(const std::filesystem::path& ppm) {
    // "root" stands in place of a window id, so this works before a window has been found.
    const ProcessEnd saved = run_tool(build_program(TORVEX_WINDOW_PIXELS, {"root", ppm.string()}));
    return saved.exited && saved.status == 0;
}

ProcessEnd XSession::wait_for_exit(milliseconds timeout) { return program_.wait_for_exit(timeout); }

// May be called while the program runs; it gives what has reached the file by then.
std::string XSession::program_output() const { return read_file(folder_.path() / "program.out"); }

// loaded turns true only when the header fits and every pixel byte was there. The size may be
// filled in even when it is false, so check loaded before using at().
WindowPicture load_window_picture(const std::filesystem::path& ppm) {
    WindowPicture picture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // get() takes exactly the one byte after the maximum. Skipping white space here would also
    // swallow first pixels whose values look like spaces or newlines.
    if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0 || in.get() != '\n') {
        return picture;
    }
    // The cast comes before the multiplication by the height, so the product is not worked out in
    // int: 640 by 480 gives 921600 bytes.
    picture.rgb.resize(3 * static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    picture.loaded = in.gcount() == static_cast<std::streamsize>(picture.rgb.size());
    return picture;
}

}  // namespace program_e2e
