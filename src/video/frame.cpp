#include "video/frame.hpp"

#include <utility>

#include "cpu/state.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/layers.hpp"
#include "video/palette.hpp"
#include "video/sprites.hpp"
#include "video/vector_paths.hpp"

namespace torvex {

namespace {

constexpr int SHOWN_LEFT = 8;        // work columns 8-247 are shown
constexpr int SHOWN_WIDTH = 240;
constexpr int PLAYFIELD_TOP = 40;    // work rows 40-279 are shown
constexpr int NO_WRAP_SCROLL = 15;   // up to here one copy covers the shown columns
constexpr int PANEL_PIECE_WIDTH = 80;
constexpr int PANEL_PIECES = 3;

// A cut where a source's columns wrap, if it falls inside the shown columns.
int wrap_cut(int first_column) {
    const int cut = LAYER_SIDE - first_column;
    return cut < SHOWN_WIDTH ? cut : SHOWN_WIDTH;
}

// Work column 8 + j of row 40 + i shows the foreground's pixel where its pen
// is not 0, else background column (b + j) mod 256 of row i, or with the
// background off what the work bitmap holds there. Up to s = 15 the
// foreground's rows scroll by v and column s + j is shown; beyond it its
// column (s + j) mod 256 of row i. Each piece between the wraps is composed
// in one go.
void compose_playfield(int b, int s, int v) {
    uint8_t* const playfield = bitmap_pixels(work_bitmap) + PLAYFIELD_TOP * BITMAP_PITCH + SHOWN_LEFT;
    const uint8_t* const background = bitmap_pixels(background_bitmap);
    const uint8_t* const foreground = bitmap_pixels(foreground_bitmap);
    if (s > NO_WRAP_SCROLL) v = 0;
    int cuts[] = {0, wrap_cut(b), wrap_cut(s), SHOWN_WIDTH};
    if (cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    const int bands[] = {0, LAYER_SIDE - v, LAYER_SIDE};
    for (int band = 0; band < 2; ++band) {
        const int top = bands[band], rows = bands[band + 1] - top;
        for (int piece = 0; piece < 3; ++piece) {
            const int left = cuts[piece], width = cuts[piece + 1] - left;
            if (rows == 0 || width == 0) continue;
            uint8_t* const to = playfield + top * BITMAP_PITCH + left;
            const uint8_t* const over = foreground + (v + top) % LAYER_SIDE * BITMAP_PITCH + (s + left) % LAYER_SIDE;
            const uint8_t* const under = layer_enabled ? background + top * BITMAP_PITCH + (b + left) % LAYER_SIDE : to;
            video_kernels->compose_rows(to, under, over, width, rows);
        }
    }
}

// A rectangle inside both bitmaps.
void copy_rectangle(Surface* from, Surface* to, int sx, int sy, int dx, int dy, int w, int h) {
    const int from_pitch = bitmap_pitch(from), to_pitch = bitmap_pitch(to);
    video_kernels->copy_rows(bitmap_pixels(to) + dy * to_pitch + dx, to_pitch,
                             bitmap_pixels(from) + sy * from_pitch + sx, from_pitch, w, h);
}

void copy_to_screen() {
    copy_rectangle(work_bitmap, video_screen, SHOWN_LEFT, PLAYFIELD_TOP, 0, 0, SHOWN_WIDTH, SHOWN_WIDTH);
    for (int piece = 0; piece < PANEL_PIECES; ++piece) {
        copy_rectangle(work_bitmap, video_screen, SHOWN_LEFT + PANEL_PIECE_WIDTH * piece, 0, SHOWN_WIDTH,
                       PANEL_HEIGHT * piece, PANEL_PIECE_WIDTH, PANEL_HEIGHT);
    }
}

}  // namespace

bool video_init() {
    if (!decode_graphics()) return false;
    work_bitmap = create_memory_bitmap(WORK_WIDTH, WORK_HEIGHT + SLACK_ROWS);
    background_bitmap = create_memory_bitmap(LAYER_SIDE, LAYER_SIDE + SLACK_ROWS);
    foreground_bitmap = create_memory_bitmap(LAYER_SIDE, LAYER_SIDE + SLACK_ROWS);
    panel_bitmap = create_memory_bitmap(PANEL_WIDTH, PANEL_HEIGHT);
    if (work_bitmap == nullptr || background_bitmap == nullptr || foreground_bitmap == nullptr ||
        panel_bitmap == nullptr) {
        return false;
    }
    forget_drawn_layers();
    display_palette[READOUT_COLOUR] = PaletteEntry{WHITE_GUN, WHITE_GUN, WHITE_GUN, 0};
    return true;
}

void video_end() {
    for (Surface** bitmap : {&work_bitmap, &background_bitmap, &foreground_bitmap, &panel_bitmap}) {
        destroy_memory_bitmap(*bitmap);
        *bitmap = nullptr;
    }
    free_graphics();
}

void draw_frame() {
    if (layer_enabled) {
        draw_background();
    } else {
        clear_bitmap(work_bitmap);
    }
    draw_panel_and_foreground();
    // The panel's columns beyond the work bitmap's are not shown.
    copy_rectangle(panel_bitmap, work_bitmap, 0, 0, SHOWN_LEFT, 0, WORK_WIDTH - SHOWN_LEFT, PANEL_HEIGHT);
    compose_playfield(mem[BG_SCROLL_X], 255 - mem[FG_SCROLL_X], mem[FG_SCROLL_Y]);
    update_palette();
    draw_sprites();
    copy_to_screen();
}

}  // namespace torvex
