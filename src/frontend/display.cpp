#include "frontend/display.hpp"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "common/console_texts.hpp"
#include "frontend/display_lost.hpp"
#include "frontend/keyboard_input.hpp"
#include "frontend/window_identity.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"

namespace {

constexpr char WINDOW_TITLE[] = "Torvex";

// Unscaled, the window's screen bitmap has the game's rows below the shown
// ones; scaled, those rows are in the memory bitmap and the window needs none.
bool set_window_mode(int scale) {
    if (scale == 1) {
        return set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH,
                            SCREEN_BITMAP_HEIGHT) == 0;
    }
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 0, 0) == 0;
}

}  // namespace

// The library must find its display before the keyboard is installed:
// without one, installing the keyboard crashes. The X library's error
// routines are the program's before the library creates its window, which
// may be destroyed as soon as it appears.
bool open_display(int scale) {
    name_the_window();
    watch_for_a_lost_display();
    if (std::getenv("DISPLAY") == nullptr || allegro_init() != 0) {
        std::puts(TEXT_NO_DISPLAY);
        return false;
    }
    install_timer();
    install_int(timer_tick, TICK_PERIOD_MS);
    set_color_depth(8);
    set_window_title(WINDOW_TITLE);
    if (!set_window_mode(scale)) {
        std::printf(TEXT_NO_VIDEO_MODE, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, allegro_error);
        allegro_exit();
        return false;
    }
    mark_the_window();
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    install_close_button();
    if (scale == 1) {
        video_screen = screen;
    } else {
        // Short of memory this stays null, and the video's start says so.
        video_screen = create_memory_bitmap(SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
        if (video_screen != nullptr) clear_bitmap(video_screen);
    }
    return true;
}

// The library's stretch copies each source pixel to a whole block when the
// scale is a whole number: nearest neighbour, no smoothing.
void copy_screen_to_window() {
    if (video_screen == screen) return;
    stretch_blit(video_screen, screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, SCREEN_W, SCREEN_H);
}

void close_display() {
    remove_timer();
    remove_keyboard();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}
