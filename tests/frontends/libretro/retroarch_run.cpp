/*
 * Runs the real RetroArch on the core, without display or sound, inside a temporary home that is
 * deleted afterwards. The home writes the configuration and builds the shell command that both
 * ways of running share. One way runs a fixed number of frames to the end and returns status, time
 * and output; the other keeps the process alive and talks to it through two pipes, commands to its
 * standard input and answers from its standard output, while its error output goes to a log file
 * in the home.
 */
#include "frontends/libretro/retroarch_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/run_program.hpp"

namespace retroarch_test {
namespace {

using Clock = std::chrono::steady_clock;

// What every run holds to: no display, no sound, no input, no menu; the
// frame as the core gave it; nothing written back into the configuration,
// the history or a cache; states uncompressed and without thumbnails.
constexpr char HEADLESS_CONFIG[] = R"(video_driver = "null"
audio_driver = "null"
input_driver = "null"
menu_driver = "null"
video_gpu_screenshot = "false"
config_save_on_exit = "false"
history_list_enable = "false"
core_info_cache_enable = "false"
savestate_thumbnail_enable = "false"
savestate_file_compression = "false"
quit_press_twice = "false"
pause_nonactive = "false"
content_runtime_log = "false"
content_runtime_log_aggregate = "false"
)";

// Every folder RetroArch may write in, inside the home.
constexpr const char* FOLDERS[] = {
    "savestate_directory", "savefile_directory", "screenshot_directory", "system_directory",
    "cache_directory", "playlist_directory", "input_remapping_directory", "rgui_config_directory",
    "recording_output_directory", "recording_config_directory", "thumbnails_directory", "cursor_directory",
    "core_assets_directory", "log_dir", "runtime_log_directory", "content_favorites_directory",
};

// A file that can't be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RetroArchHome::RetroArchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-retroarch-XXXXXX").string();
    // mkdtemp replaces the six X's in place, hence the mutable string. On failure path_ stays
    // empty, which the destructor takes as nothing to remove.
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    for (const char* folder : FOLDERS) std::filesystem::create_directories(path_ / folder);
}

RetroArchHome::~RetroArchHome() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// Extra is copied as it stands, so it must be whole configuration lines. The stream closes on
// return, so the file is complete when the caller gets its path; a second call with the same name
// replaces it.
std::filesystem::path RetroArchHome::config(const std::string& name, const std::string& extra) const {
    const std::filesystem::path file = path_ / (name + ".cfg");
    std::ofstream out(file);
    out << HEADLESS_CONFIG;
    out << "libretro_directory = \"" << TORVEX_LIBRETRO_DIR << "\"\n";
    out << "libretro_info_path = \"" << TORVEX_LIBRETRO_DIR << "\"\n";
    out << "core_options_path = \"" << (path_ / "core-options.cfg").string() << "\"\n";
    for (const char* folder : FOLDERS) out << folder << " = \"" << (path_ / folder).string() << "\"\n";
    out << extra;
    return file;
}

// The exec lets the program take over the shell's process, so a pid from fork is the one to signal
// and wait for. A wrapper must end with a space, and whatever a caller appends must begin with
// one.
std::string RetroArchHome::command(const std::filesystem::path& config, const std::string& wrapper,
                                   const std::filesystem::path& content) const {
    // Without the variable, RetroArch ends at start-up when the D-Bus
    // connection of its GameMode library fails. A sanitized build's core
    // needs the environment of TORVEX_RETROARCH_ENVIRONMENT.
    return "cd '" + path_.string() + "' && HOME='" + path_.string() + "' DBUS_FATAL_WARNINGS=0 " +
           TORVEX_RETROARCH_ENVIRONMENT + "exec " + wrapper +
           "retroarch -v -c '" + config.string() + "' -L '" + TORVEX_LIBRETRO_DIR + "/torvex_libretro.so' '" +
           content.string() + "'";
}

FramesRun run_frames(const RetroArchHome& home, const std::filesystem::path& config, long frames,
                     const std::filesystem::path& shot, const std::filesystem::path& content) {
    // The time covers the whole process, start-up and exit included, not just the frames.
    const auto start = Clock::now();
    const ProgramResult result = run_program(home.command(config, "", content) + " --max-frames=" +
                                             std::to_string(frames) +
                                             " --max-frames-ss --max-frames-ss-path='" + shot.string() + "'");
    const std::chrono::duration<double> took = Clock::now() - start;
    return {result.status, took.count(), result.output};
}

DrivenRetroArch::DrivenRetroArch(const RetroArchHome& home, const std::filesystem::path& config)
    : log_(home.path() / "driven.log") {
    // With O_CLOEXEC the original ends close when the child starts the shell; only the copies dup2
    // makes on 0 and 1 live on.
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0) return;
    if (pipe2(from_child, O_CLOEXEC) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return;
    }
    // Its answers come a line at a time, not once a buffer of them fills.
    const std::string shell = home.command(config, "stdbuf -oL ") + " 2>'" + log_.string() + "'";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell couldn't start. _exit leaves without running the exit handlers
        // the child inherited from the test program.
        _exit(127);
    }
    // The parent drops the child's ends. Were it to keep the write end of the answers, read would
    // never report end of file after RetroArch quits.
    close(to_child[0]);
    close(from_child[1]);
    commands_ = to_child[1];
    answers_ = from_child[0];
    if (pid < 0) return;
    pid_ = pid;
    // A quit by the test must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

DrivenRetroArch::~DrivenRetroArch() {
    // After wait_for_exit has collected the process, pid_ is -1 and no signal is sent. Otherwise
    // the wait after the kill leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (commands_ >= 0) close(commands_);
    if (answers_ >= 0) close(answers_);
}

// A failed write is dropped here; the caller notices by getting no answer.
void DrivenRetroArch::send(const std::string& command) {
    const std::string line = command + "\n";
    if (write(commands_, line.data(), line.size()) < 0) return;
}

// Returns the first line that starts with the prefix and discards the lines before it. An
// unfinished line stays in pending_ for the next read or call. Empty on timeout, on an error or
// when the pipe has closed.
std::string DrivenRetroArch::answer(const std::string& prefix, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (line.starts_with(prefix)) return line;
        }
        // Worked out anew each round, so unrelated output can't stretch the wait beyond the
        // timeout.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return {};
        pollfd ready{answers_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) return {};
        char chunk[4096];
        const ssize_t n = read(answers_, chunk, sizeof chunk);
        if (n <= 0) return {};
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

long DrivenRetroArch::read_word(uint16_t address) {
    char command[48];
    std::snprintf(command, sizeof command, "READ_CORE_MEMORY %x 2", address);
    send(command);
    // "READ_CORE_MEMORY 40 0C E3": the address as asked, then the bytes.
    std::snprintf(command, sizeof command, "READ_CORE_MEMORY %x ", address);
    // The space ending the prefix keeps an answer for address 40 from passing as one for 4.
    const std::string line = answer(command, milliseconds(2000));
    unsigned high = 0, low = 0;
    if (line.empty() || std::sscanf(line.c_str() + std::strlen(command), "%x %x", &high, &low) != 2) return -1;
    // The first byte is the high one: 0C E3 gives 0x0CE3, or 3299. A word is never negative, which
    // leaves -1 free for failure.
    return static_cast<long>(high << 8 | low);
}

std::string DrivenRetroArch::status() {
    send("GET_STATUS");
    // "GET_STATUS PAUSED torvex,T-1,crc32=9a125e0d"
    const std::string line = answer("GET_STATUS ", milliseconds(2000));
    const std::size_t start = std::strlen("GET_STATUS ");
    // In the example the word starts at 11 and the next space is at 17, so six characters, PAUSED,
    // are returned. With no further space the count is huge and substr stops at the line's end.
    return line.empty() ? line : line.substr(start, line.find(' ', start) - start);
}

// Gives -1 for no process, a timeout or an end by signal. After a timeout pid_ is kept, so the
// caller can wait again and the destructor can still kill it.
int DrivenRetroArch::wait_for_exit(milliseconds timeout) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    int raw = 0;
    while (waitpid(pid_, &raw, WNOHANG) == 0) {
        if (Clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Read afresh on each call, so during a run it holds what has been written so far.
std::string DrivenRetroArch::log() const { return read_file(log_); }

}  // namespace retroarch_test
