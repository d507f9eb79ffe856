#include "frontend/display.hpp"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/console_texts.hpp"
#include "frontend/keyboard_input.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"

namespace {

constexpr char WINDOW_TITLE[] = "Torvex";

}  // namespace

// The library must find its display before the keyboard is installed:
// without one, installing the keyboard crashes.
bool open_display() {
    if (std::getenv("DISPLAY") == nullptr || allegro_init() != 0) {
        std::puts(TEXT_NO_DISPLAY);
        return false;
    }
    install_timer();
    install_int(timer_tick, TICK_PERIOD_MS);
    set_color_depth(8);
    set_window_title(WINDOW_TITLE);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT) != 0) {
        std::printf(TEXT_NO_VIDEO_MODE, allegro_error);
        allegro_exit();
        return false;
    }
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    install_close_button();
    video_screen = screen;
    return true;
}

void close_display() {
    remove_timer();
    remove_keyboard();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}
