#include "frontends/window/display.hpp"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "frontends/window/display_lost.hpp"
#include "frontends/window/keyboard_input.hpp"
#include "frontends/window/window_identity.hpp"
#include "services/session/command_line.hpp"
#include "services/session/screen_fit.hpp"

namespace window {

using namespace torvex;

bool palette_waits_for_refresh = true;

namespace {

constexpr char WINDOW_TITLE[] = "Torvex";

using torvex::PICTURE_HEIGHT;
using torvex::PICTURE_WIDTH;

// The library's memory bitmap the video draws onto, and the video's view of it.
BITMAP* frame_bitmap = nullptr;
Surface frame_view{};

void create_frame_bitmap() {
    frame_bitmap = create_bitmap_ex(8, PICTURE_WIDTH, torvex::LENT_SCREEN_ROWS);
    if (frame_bitmap == nullptr) return;
    clear_bitmap(frame_bitmap);
    frame_view = Surface{frame_bitmap->line[0], PICTURE_WIDTH, torvex::LENT_SCREEN_ROWS,
                         static_cast<int>(frame_bitmap->line[1] - frame_bitmap->line[0])};
}

// The picture's palette with the library's 6-bit guns: the 8-bit ones give
// theirs back without their low two bits.
PALETTE library_palette;

void take_the_pictures_palette() {
    const torvex::Palette& colours = torvex::picture().palette;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        library_palette[i] = RGB{static_cast<unsigned char>(colours[i].r >> 2),
                                 static_cast<unsigned char>(colours[i].g >> 2),
                                 static_cast<unsigned char>(colours[i].b >> 2), 0};
    }
}

void tick() { torvex::tick(); }

// The display's size, as it was before any mode was set; 0 x 0 when the
// library cannot tell.
int desktop_width = 0, desktop_height = 0;
// The window's scale, whether the display is the picture's in full
// screen, and where the picture goes there.
int window_scale_chosen = 1;
bool in_full_screen = false;
PictureFit full_screen_fit{};
// In full screen, the picture at the display's depth before its scaling.
BITMAP* full_screen_picture = nullptr;

// The library's colour shifts, as its window's 8-bit colours are shown
// with them: a mode of the display's depth sets them to the display's, and
// a window after it would show its reds as blues. Kept from the start, and
// put back before each window.
struct ColourShifts {
    int r15, g15, b15, r16, g16, b16, r24, g24, b24, r32, g32, b32, a32;
};

ColourShifts window_shifts{};

ColourShifts library_shifts() {
    return {_rgb_r_shift_15, _rgb_g_shift_15, _rgb_b_shift_15, _rgb_r_shift_16, _rgb_g_shift_16,
            _rgb_b_shift_16, _rgb_r_shift_24, _rgb_g_shift_24, _rgb_b_shift_24, _rgb_r_shift_32,
            _rgb_g_shift_32, _rgb_b_shift_32, _rgb_a_shift_32};
}

void give_the_library(const ColourShifts& s) {
    _rgb_r_shift_15 = s.r15, _rgb_g_shift_15 = s.g15, _rgb_b_shift_15 = s.b15;
    _rgb_r_shift_16 = s.r16, _rgb_g_shift_16 = s.g16, _rgb_b_shift_16 = s.b16;
    _rgb_r_shift_24 = s.r24, _rgb_g_shift_24 = s.g24, _rgb_b_shift_24 = s.b24;
    _rgb_r_shift_32 = s.r32, _rgb_g_shift_32 = s.g32, _rgb_b_shift_32 = s.b32, _rgb_a_shift_32 = s.a32;
}

int full_screen_depth() {
    const int depth = desktop_color_depth();
    return depth > 8 ? depth : 32;
}

bool set_window_mode() {
    give_the_library(window_shifts);
    set_color_depth(8);
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, PICTURE_WIDTH * window_scale_chosen,
                        PICTURE_HEIGHT * window_scale_chosen, 0, 0) == 0;
}

// The whole display at its own size: the library's X driver changes no
// display's mode to give one.
bool set_full_screen_mode() {
    if (desktop_width == 0) return false;
    set_color_depth(full_screen_depth());
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, desktop_width, desktop_height, 0, 0) != 0) return false;
    full_screen_picture = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
    if (full_screen_picture == nullptr) return false;
    full_screen_fit = fit_picture(SCREEN_W, SCREEN_H, PICTURE_WIDTH, PICTURE_HEIGHT);
    clear_to_color(screen, makecol(0, 0, 0));
    return true;
}

// A new mode has a new screen, and may have a new window: what the program
// gave the old one it gives again.
bool set_mode(bool full_screen) {
    if (full_screen_picture != nullptr) destroy_bitmap(full_screen_picture);
    full_screen_picture = nullptr;
    if (!(full_screen ? set_full_screen_mode() : set_window_mode())) return false;
    in_full_screen = full_screen;
    mark_the_window();
    install_close_button();
    return true;
}

}  // namespace

// The library must find its display before the keyboard is installed:
// without one, installing the keyboard crashes. The X library's error
// routines are the program's before the library creates its window, which
// may be destroyed as soon as it appears.
// A full screen the display refuses at the start leaves the window.
bool open_display(int scale, bool full_screen) {
    name_the_window();
    watch_for_a_lost_display();
    if (std::getenv("DISPLAY") == nullptr || allegro_init() != 0) {
        std::puts(TEXT_NO_DISPLAY);
        return false;
    }
    install_timer();
    install_int(tick, torvex::TICK_MILLISECONDS);
    set_window_title(WINDOW_TITLE);
    if (get_desktop_resolution(&desktop_width, &desktop_height) != 0) desktop_width = desktop_height = 0;
    window_shifts = library_shifts();
    window_scale_chosen = scale != AUTO_WINDOW_SCALE
                              ? scale
                              : fit_picture(desktop_width, desktop_height, PICTURE_WIDTH, PICTURE_HEIGHT).scale;
    if (!(full_screen && set_mode(true)) && !set_mode(false)) {
        std::printf(TEXT_NO_VIDEO_MODE, PICTURE_WIDTH * window_scale_chosen, PICTURE_HEIGHT * window_scale_chosen,
                    allegro_error);
        allegro_exit();
        return false;
    }
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    // Short of memory the window has no screen to lend, and the video's start says so.
    create_frame_bitmap();
    return true;
}

// With neither mode, the program has no display left. The new screen
// shows the last frame with its palette.
int shown_scale() { return window_scale_chosen; }

void toggle_full_screen() {
    if (!set_mode(!in_full_screen) && !set_mode(in_full_screen)) end_with_the_display_lost();
    set_palette_range(library_palette, 0, PAL_SIZE - 1, false);
    copy_screen_to_window();
}

Surface* window_screen() { return frame_bitmap != nullptr ? &frame_view : nullptr; }

void show_readout_colour() {
    take_the_pictures_palette();
    set_color(torvex::WHITE_ENTRY, &library_palette[torvex::WHITE_ENTRY]);
}

// The library's stretch copies each source pixel to a whole block when the
// scale is a whole number: nearest neighbour, no smoothing.
void copy_screen_to_window() {
    if (in_full_screen) {
        blit(frame_bitmap, full_screen_picture, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
        stretch_blit(full_screen_picture, screen, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, full_screen_fit.x,
                     full_screen_fit.y, PICTURE_WIDTH * full_screen_fit.scale, PICTURE_HEIGHT * full_screen_fit.scale);
    } else if (SCREEN_W == PICTURE_WIDTH) {
        blit(frame_bitmap, screen, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    } else {
        stretch_blit(frame_bitmap, screen, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0, SCREEN_W, SCREEN_H);
    }
}

// At the display's own depth, loading the palette waits for nothing.
void show_frame() {
    take_the_pictures_palette();
    set_palette_range(library_palette, 0, PAL_SIZE - 1, palette_waits_for_refresh);
    if (in_full_screen && palette_waits_for_refresh) vsync();
    copy_screen_to_window();
}

void close_display() {
    remove_timer();
    remove_keyboard();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    if (full_screen_picture != nullptr) destroy_bitmap(full_screen_picture);
    full_screen_picture = nullptr;
    in_full_screen = false;
    torvex::end_video();
    if (frame_bitmap != nullptr) destroy_bitmap(frame_bitmap);
    frame_bitmap = nullptr;
}

}  // namespace window
