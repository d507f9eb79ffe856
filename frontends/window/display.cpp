#include "frontends/window/display.hpp"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "frontends/window/display_lost.hpp"
#include "frontends/window/keyboard_input.hpp"
#include "frontends/window/window_identity.hpp"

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
    install_int(tick, torvex::TICK_MILLISECONDS);
    set_color_depth(8);
    set_window_title(WINDOW_TITLE);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, PICTURE_WIDTH * scale, PICTURE_HEIGHT * scale, 0, 0) != 0) {
        std::printf(TEXT_NO_VIDEO_MODE, PICTURE_WIDTH * scale, PICTURE_HEIGHT * scale, allegro_error);
        allegro_exit();
        return false;
    }
    mark_the_window();
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    install_close_button();
    // Short of memory the window has no screen to lend, and the video's start says so.
    create_frame_bitmap();
    return true;
}

Surface* window_screen() { return frame_bitmap != nullptr ? &frame_view : nullptr; }

void show_readout_colour() {
    take_the_pictures_palette();
    set_color(torvex::WHITE_ENTRY, &library_palette[torvex::WHITE_ENTRY]);
}

// The library's stretch copies each source pixel to a whole block when the
// scale is a whole number: nearest neighbour, no smoothing.
void copy_screen_to_window() {
    if (SCREEN_W == PICTURE_WIDTH) {
        blit(frame_bitmap, screen, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    } else {
        stretch_blit(frame_bitmap, screen, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0, SCREEN_W, SCREEN_H);
    }
}

void show_frame() {
    take_the_pictures_palette();
    set_palette_range(library_palette, 0, PAL_SIZE - 1, palette_waits_for_refresh);
    copy_screen_to_window();
}

void close_display() {
    remove_timer();
    remove_keyboard();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    torvex::end_video();
    if (frame_bitmap != nullptr) destroy_bitmap(frame_bitmap);
    frame_bitmap = nullptr;
}

}  // namespace window
