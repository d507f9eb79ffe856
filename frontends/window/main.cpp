// torvex [-dir DIR] [-scale N|auto] [-fullscreen] [-config FILE]
// [-speed board|refresh|max] [--record FILE] [--playback FILE] [-cheats FILE]
// [-video FILE] [-debug] [--debug-script FILE] [-verify SET] [-h|--help]
// [--version]: the emulator.
// Reads the settings, loads the ROM set, prepares the machine, opens the
// window (N times 320 x 240, or full screen) and runs the frame loop until
// Esc (or the key mapped to quit), the window's close button or SIGINT,
// SIGTERM or SIGHUP (one that comes before the window opens ends the
// start-up there); then prints the farewell. --record writes the keys of the run as a key
// script; --playback takes the keys from one instead of the keyboard.
// -cheats writes the cheats of a file into memory after every pass. -video
// writes the shown frames into a video (video_key.hpp), which V ends and
// starts again. -debug
// runs the console debugger on the terminal, stopped before the first pass
// with the window open; F12 in the window stops the machine for it again,
// and while its prompt waits the window is kept drawn and Esc or the close
// button end the program.
// -verify lists the files of a ROM set (a folder or a .zip) and ends,
// without a display.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "common/version.hpp"
#include "frontends/window/display.hpp"
#include "frontends/window/failure_page.hpp"
#include "frontends/window/keyboard_input.hpp"
#include "frontends/window/language.hpp"
#include "frontends/window/message_display.hpp"
#include "frontends/window/video_key.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/console.hpp"
#include "services/debugger/engine.hpp"
#include "services/debugger/line_editor.hpp"
#include "services/debugger/prompt_input.hpp"
#include "services/input/key_playback.hpp"
#include "services/input/key_recording.hpp"
#include "services/input/sampled_input.hpp"
#include "services/input/settings_file.hpp"
#include "services/pictures/video_capture.hpp"
#include "services/pictures/video_encoder.hpp"
#include "services/session/cheats_file.hpp"
#include "services/session/command_line.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "services/session/messages.hpp"
#include "services/session/pacer.hpp"
#include "services/session/rom_set_check.hpp"
#include "services/session/rom_set_search.hpp"
#include "services/session/run.hpp"
#include "services/session/start_up.hpp"
#include "services/session/stop_signals.hpp"
#include "services/session/video_start.hpp"
#include "services/state/rewind.hpp"

namespace window {
namespace {

using namespace torvex;

int64_t steady_now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * NANOSECONDS_PER_SECOND + now.tv_nsec;
}

// A signal may end the sleep early: the run then ends after the pass.
void sleep_ns(int64_t ns) {
    const timespec span{static_cast<time_t>(ns / NANOSECONDS_PER_SECOND),
                        static_cast<long>(ns % NANOSECONDS_PER_SECOND)};
    nanosleep(&span, nullptr);
}

constexpr PacerClock HOST_CLOCK{steady_now_ns, sleep_ns};

Pacer pacer;

// The pass is paced before its poll, so that the keys read are those of the
// moment the next pass starts; the looks of a wait for a key's release go
// on at once. The fast-forward waits for no refresh either.
PollStep pace_and_poll() {
    if (!sampled_input_awaits_release()) {
        pace_pass(pacer, HOST_CLOCK, fast_forward_held());
        update_message_strip();
    }
    const PollStep step = poll_keyboard_input();
    palette_waits_for_refresh = pacer.speed == Speed::Refresh && !fast_forward_held();
    return step;
}

// A drawn frame goes into the video as it is shown.
void show_and_capture() {
    show_frame();
    capture_shown_frame();
}

// The window shows the screen bitmap only once it is copied there.
constexpr PassHooks WINDOW_PASSES{show_and_capture, copy_screen_to_window, pace_and_poll};

// While the debugger's prompt waits, the window keeps showing the machine's
// screen, and Esc or the close button end the program there as a quit.
bool look_at_the_window() {
    copy_screen_to_window();
    return quit_asked();
}

// The help or the version, and nothing else; a failure to write it is one.
int print_only(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fputs(TEXT_CANNOT_WRITE_OUTPUT, stderr);
    return START_UP_FAILED;
}

const char* refusal_text(CommandLineRequest request) {
    switch (request) {
        case CommandLineRequest::BadScale: return TEXT_BAD_WINDOW_SCALE;
        case CommandLineRequest::BadSpeed: return TEXT_BAD_SPEED;
        case CommandLineRequest::NoSettingsFile: return TEXT_NO_SETTINGS_FILE;
        case CommandLineRequest::NoRecordFile: return TEXT_NO_RECORD_FILE;
        case CommandLineRequest::NoPlaybackFile: return TEXT_NO_PLAYBACK_FILE;
        case CommandLineRequest::NoCheatsFile: return TEXT_NO_CHEATS_FILE;
        case CommandLineRequest::NoDebugScript: return TEXT_NO_DEBUG_SCRIPT;
        case CommandLineRequest::NoVerifySet: return TEXT_NO_VERIFY_SET;
        case CommandLineRequest::NoVideoFile: return TEXT_NO_VIDEO_FILE;
        default: return nullptr;
    }
}

// The keys, and the window's start the command line did not give.
void read_settings(const WindowStart& given) {
    if (!settings_path.empty()) {
        take_settings_start(read_settings_file(settings_path, true, stderr), given);
        return;
    }
    const std::string path = default_settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!path.empty()) take_settings_start(read_settings_file(path, false, stderr), given);
}

// A start that fails once the recording is open leaves no file behind.
int drop_recording(int status) {
    key_recording_reset();
    return status;
}

// Without -dir, the set is looked for beyond the folder started in.
RomSetPlace rom_set_place() {
    if (rom_dir_named) return named_rom_set(rom_dir);
    return find_rom_set(".", player_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                        board_test_folder(running_program_folder()));
}

// The ROM set or its folder failed the start: with no terminal for the
// console's text (a start from a desktop's menu), the window shows it too.
int failed_start() {
    if (!isatty(STDERR_FILENO) && std::getenv("DISPLAY") != nullptr) show_failure_page(failures_told(), window_scale);
    return START_UP_FAILED;
}

void print_farewell() {
    std::puts(TEXT_FAREWELL_AUTHOR);
    std::puts(TEXT_FAREWELL_THANKS);
    std::puts(TEXT_FAREWELL_FREE);
}

// A signal that came during the start-up ends it before the window opens,
// as a quit: no recording is left, and the farewell is said.
int quit_before_the_window(int signal) {
    key_recording_reset();
    end_machine();
    print_farewell();
    return signal_exit_status(signal);
}

}  // namespace
}  // namespace window

int main(int argc, char** argv) {
    using namespace window;
    choose_language();
    hold_stop_signals();
    const ProgramCommandLine command_line = parse_program_command_line(argc, argv);
    if (command_line.request == CommandLineRequest::Help) return print_only(TEXT_HELP);
    if (command_line.request == CommandLineRequest::Version) {
        char version[64];
        std::snprintf(version, sizeof version, TEXT_VERSION, TORVEX_VERSION);
        return print_only(version);
    }
    if (command_line.request == CommandLineRequest::Verify) return check_rom_set(verify_set, stdout);
    std::puts(TEXT_BANNER);
    if (const char* refusal = refusal_text(command_line.request)) {
        std::puts(refusal);
        return START_UP_FAILED;
    }
    for (const std::string& argument : command_line.ignored) {
        std::fprintf(stderr, TEXT_IGNORED_ARGUMENT, excerpt(argument).c_str());
    }
    // The video's file is named from the folder started in, whatever folder
    // the run goes on in.
    if (!video_path.empty()) {
        if (!names_video_format(video_path.c_str())) {
            std::printf(TEXT_VIDEO_NO_FORM, escaped(video_path).c_str());
            return START_UP_FAILED;
        }
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(video_path, error);
        if (!error) video_path = absolute.string();
    }
    read_settings(command_line.given);
    if (!playback_path.empty() && !start_playback_file(playback_path, stdout)) return START_UP_FAILED;
    if (!cheats_path.empty() && !read_cheats_file(cheats_path, stderr)) return START_UP_FAILED;
    const char* debug_script = debug_script_path.empty() ? nullptr : debug_script_path.c_str();
    switch (debugger_on ? debugger::start_console(debug_script, stdout, debugger::edited_line) : BoundedRead::Read) {
        case BoundedRead::Read: break;
        case BoundedRead::Unreadable:
            std::fprintf(stderr, TEXT_DEBUG_SCRIPT_UNREADABLE, escaped(debug_script).c_str());
            return START_UP_FAILED;
        case BoundedRead::TooLarge:
            std::fprintf(stderr, TEXT_DEBUG_SCRIPT_TOO_LARGE, escaped(debug_script).c_str(),
                         debugger::LARGEST_DEBUGGER_FILE >> 20, debugger::LARGEST_DEBUGGER_FILE);
            return START_UP_FAILED;
    }
    pacer.speed = run_speed;
    palette_waits_for_refresh = run_speed == Speed::Refresh;

    const RomSetPlace place = rom_set_place();
    if (load_machine(place, stdout) != 0) return failed_start();
    // The progress line is complete; what follows starts on a line of its own.
    // It is written out now: a display lost later ends the program without
    // the C library's flush.
    std::putchar('\n');
    std::fflush(stdout);
    if (!playback_path.empty()) tell_of_another_rom_set(playback_path, stderr);
    // Its header names the ROM set just loaded. Its file stays in the folder
    // started in, which the recording holds open.
    if (!record_path.empty() && !start_recording(record_path, stdout)) return START_UP_FAILED;
    if (!place.work_folder.empty() && !enter_work_folder(place.work_folder, stderr)) {
        return drop_recording(failed_start());
    }
    reset_machine();
    if (const int signal = held_stop_signal()) return quit_before_the_window(signal);
    if (!open_display(window_scale, full_screen)) return drop_recording(START_UP_FAILED);
    if (!start_lent_video(stdout, window_screen())) return drop_recording(VIDEO_OUT_OF_MEMORY_STATUS);
    if (!start_video_of_the_command_line()) return drop_recording(START_UP_FAILED);
    show_readout_colour();
    install_message_display(steady_now_ns);
    rewind_reset(true);
    install_stop_signals();
    start_keyboard_input(!playback_path.empty(), debugger_on);

    if (debugger_on) {
        debugger::set_prompt_look(look_at_the_window);
        debugger::start_engine(debugger::console_stop, debugger::known_symbols());
        debugger::stop_at_start();
    }
    const RunEnd end = debugger::quit_requested() ? quit_end() : run_passes(WINDOW_PASSES);
    // A trace the debugger started that could not be written is told, and
    // the run ends as one whose recording could not be written.
    const bool traced = debugger::finish_engine();
    if (!traced) std::fputs(TEXT_DEBUG_TRACE_UNWRITTEN, stderr);
    // A fatal stop keeps its recording too: played back, it stops there again.
    const bool recorded = finish_recording(stdout);
    const bool filmed = finish_video();
    // The stop ends the program at once, as the board's program left it: the
    // library's exit routine puts the display away.
    if (end == RunEnd::FatalStop) return report_fatal_stop(stdout);

    end_machine();
    close_display();
    print_farewell();
    // A signal's end is a quit as well, and says which signal asked.
    if (end == RunEnd::Signalled) return signal_exit_status(stop_signal());
    return recorded && traced && filmed ? 0 : RECORDING_NOT_WRITTEN_STATUS;
}
