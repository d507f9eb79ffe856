#include "frontends/window/display.hpp"

#include <allegro.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "common/console_texts.hpp"
#include "frontends/window/display_lost.hpp"
#include "frontends/window/keyboard_input.hpp"
#include "frontends/window/window_identity.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"
#include "video/palette.hpp"

namespace window {

using namespace torvex;

bool palette_waits_for_refresh = true;

namespace {

constexpr char WINDOW_TITLE[] = "Torvex";

// The library's memory bitmap the video draws into, and the video's view of it.
BITMAP* frame_bitmap = nullptr;
Surface frame_view{};

void create_frame_bitmap() {
    frame_bitmap = create_bitmap_ex(8, SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT);
    if (frame_bitmap == nullptr) return;
    clear_bitmap(frame_bitmap);
    frame_view = Surface{frame_bitmap->line[0], SCREEN_WIDTH, SCREEN_BITMAP_HEIGHT,
                         static_cast<int>(frame_bitmap->line[1] - frame_bitmap->line[0])};
    video_screen = &frame_view;
}

const RGB* library_palette() { return reinterpret_cast<const RGB*>(display_palette.data()); }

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
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 0, 0) != 0) {
        std::printf(TEXT_NO_VIDEO_MODE, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, allegro_error);
        allegro_exit();
        return false;
    }
    mark_the_window();
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    install_close_button();
    // Short of memory video_screen stays null, and the video's start says so.
    create_frame_bitmap();
    return true;
}

void show_readout_colour() { set_color(READOUT_COLOUR, &library_palette()[READOUT_COLOUR]); }

// The library's stretch copies each source pixel to a whole block when the
// scale is a whole number: nearest neighbour, no smoothing.
void copy_screen_to_window() {
    if (SCREEN_W == SCREEN_WIDTH) {
        blit(frame_bitmap, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    } else {
        stretch_blit(frame_bitmap, screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, SCREEN_W, SCREEN_H);
    }
}

void show_frame() {
    set_palette_range(library_palette(), 0, PALETTE_ENTRIES - 1, palette_waits_for_refresh);
    copy_screen_to_window();
}

static_assert(sizeof(PaletteEntry) == sizeof(RGB) && offsetof(RGB, r) == offsetof(PaletteEntry, r) &&
                  offsetof(RGB, g) == offsetof(PaletteEntry, g) && offsetof(RGB, b) == offsetof(PaletteEntry, b),
              "a display palette entry is laid out as the library's");

void close_display() {
    remove_timer();
    remove_keyboard();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    if (frame_bitmap != nullptr) destroy_bitmap(frame_bitmap);
    frame_bitmap = nullptr;
    video_screen = nullptr;
}

}  // namespace window
