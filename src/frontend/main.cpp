// torvex [-dir DIR] [-scale N]: the emulator. Loads the ROM set, prepares
// the machine, opens the window (N times 320 x 240) and runs the frame loop
// until Esc, the window's close button or SIGINT, SIGTERM or SIGHUP; then
// prints the farewell.
#include <cstdio>

#include "common/console_texts.hpp"
#include "emulator/command_line.hpp"
#include "emulator/fatal_stop_report.hpp"
#include "emulator/run.hpp"
#include "emulator/start_up.hpp"
#include "emulator/stop_signals.hpp"
#include "emulator/video_start.hpp"
#include "frontend/display.hpp"
#include "frontend/keyboard_input.hpp"
#include "machine/rom_set.hpp"
#include "video/frame.hpp"
#include "video/readout.hpp"

namespace {

// A scaled window shows the screen bitmap only once it is copied there.
void draw_frame_in_window() {
    draw_frame();
    copy_screen_to_window();
}

void show_readout_in_window(const char* text) {
    draw_speed_readout(text);
    copy_screen_to_window();
}

}  // namespace

int main(int argc, char** argv) {
    std::puts(TEXT_BANNER);
    if (!parse_command_line(argc, argv)) {
        std::puts(TEXT_BAD_SCALE);
        return START_UP_FAILED;
    }
    if (load_machine(rom_dir, stdout) != 0) return START_UP_FAILED;
    // The progress line is complete; what follows starts on a line of its own.
    // It is written out now: a display lost later ends the program without
    // the C library's flush.
    std::putchar('\n');
    std::fflush(stdout);
    reset_machine();
    if (!open_display(window_scale)) return START_UP_FAILED;
    if (start_video(stdout) != VideoStart::Started) return VIDEO_OUT_OF_MEMORY_STATUS;
    install_stop_signals();

    const RunEnd end = run_passes(FrameLoopIo{draw_frame_in_window, show_readout_in_window, poll_keyboard_input});
    // The stop ends the program at once, as the board's program left it: the
    // library's exit routine puts the display away.
    if (end == RunEnd::FatalStop) return report_fatal_stop(stdout);

    end_machine();
    close_display();
    std::puts(TEXT_FAREWELL_AUTHOR);
    std::puts(TEXT_FAREWELL_THANKS);
    std::puts(TEXT_FAREWELL_FREE);
    // A signal's end is a quit as well, and says which signal asked.
    return end == RunEnd::Signalled ? signal_exit_status(stop_signal()) : 0;
}
