// Debian's RetroArch run headless on the core: a throw-away HOME with a
// configuration of its own and every folder it writes in, the null drivers,
// and the core and its info file found where RetroArch wants them for
// states, rewind and run-ahead (libretro_directory, libretro_info_path).
// A run goes to a frame given and writes that frame as a PNG; a driven run
// takes commands on its standard input and answers on its standard output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace retroarch_test {

using std::chrono::milliseconds;

class RetroArchHome {
public:
    RetroArchHome();
    ~RetroArchHome();
    RetroArchHome(const RetroArchHome&) = delete;
    RetroArchHome& operator=(const RetroArchHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path states() const { return path_ / "savestate_directory"; }

    // A configuration NAME.cfg: the headless one, then the lines of EXTRA.
    std::filesystem::path config(const std::string& name, const std::string& extra = "") const;

    // RetroArch's command line for CONTENT (the board test's) with CONFIG,
    // and the environment it needs, for a shell; WRAPPER is a command that
    // runs it.
    std::string command(const std::filesystem::path& config, const std::string& wrapper = "",
                        const std::filesystem::path& content = board_test_content()) const;

    static std::filesystem::path board_test_content() {
        return std::filesystem::path(TORVEX_BOARDTEST_ROM_DIR) / "T-1.ROM";
    }

private:
    std::filesystem::path path_;
};

struct FramesRun {
    int status = -1;
    double seconds = 0;
    std::string log;  // everything it wrote, for the message of a failure
};

// Runs CONTENT to frame FRAMES and writes it as SHOT.
FramesRun run_frames(const RetroArchHome& home, const std::filesystem::path& config, long frames,
                     const std::filesystem::path& shot,
                     const std::filesystem::path& content = RetroArchHome::board_test_content());

// RetroArch running until it is told to quit, its commands on a pipe to its
// standard input, its answers read back line by line (with its standard
// output line-buffered), its log in the home.
class DrivenRetroArch {
public:
    DrivenRetroArch(const RetroArchHome& home, const std::filesystem::path& config);
    ~DrivenRetroArch();
    DrivenRetroArch(const DrivenRetroArch&) = delete;
    DrivenRetroArch& operator=(const DrivenRetroArch&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& command);

    // The 16-bit word at ADDRESS of the core's memory, high byte first;
    // -1 when no answer came in time.
    long read_word(uint16_t address);

    // What GET_STATUS answers first: PLAYING, PAUSED, ...; empty when no
    // answer came in time.
    std::string status();

    // The exit status once it quits, -1 when it has not in time (it is then killed).
    int wait_for_exit(milliseconds timeout);

    std::string log() const;

private:
    std::string answer(const std::string& prefix, milliseconds timeout);

    pid_t pid_ = -1;
    int commands_ = -1, answers_ = -1;
    std::string pending_;
    std::filesystem::path log_;
};

}  // namespace retroarch_test
