// torvex [-dir DIR] [-scale N]: the emulator. Loads the ROM set, prepares
// the machine, opens the window (N times 320 x 240) and runs the frame loop
// until Esc or the window's close button; then prints the farewell.
#include <cstdio>

#include "frontend/command_line.hpp"
#include "frontend/console_texts.hpp"
#include "frontend/display.hpp"
#include "frontend/keyboard_input.hpp"
#include "frontend/startup.hpp"
#include "machine/frame_loop.hpp"
#include "machine/rom_set.hpp"
#include "video/frame.hpp"
#include "video/readout.hpp"

namespace {

constexpr int START_UP_FAILED = -1;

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
    if (load_machine() != 0) return START_UP_FAILED;
    // The progress line is complete; what follows starts on a line of its own.
    std::putchar('\n');
    reset_machine();
    if (!open_display(window_scale)) return START_UP_FAILED;
    video_init();

    frame_loop(FrameLoopIo{draw_frame_in_window, show_readout_in_window, poll_keyboard_input});

    free_roms();
    close_display();
    std::puts(TEXT_FAREWELL_AUTHOR);
    std::puts(TEXT_FAREWELL_THANKS);
    std::puts(TEXT_FAREWELL_FREE);
    return 0;
}
