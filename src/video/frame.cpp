#include "video/frame.hpp"

#include <allegro.h>

#include "cpu/state.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/layers.hpp"
#include "video/masked_copy.hpp"
#include "video/palette.hpp"
#include "video/sprites.hpp"

namespace {

constexpr int SHOWN_LEFT = 8;        // work columns 8-247 are shown
constexpr int SHOWN_WIDTH = 240;
constexpr int PLAYFIELD_TOP = 40;    // work rows 40-279 are shown
constexpr int NO_WRAP_SCROLL = 15;   // up to here one copy covers the shown columns
constexpr int PANEL_PIECE_WIDTH = 80;
constexpr int PANEL_PIECES = 3;

// Work column 8 + j of rows 40-295 shows background column (b + j) mod 256.
void copy_background(int b) {
    if (b <= NO_WRAP_SCROLL) {
        blit(background_bitmap, work_bitmap, b, 0, SHOWN_LEFT, PLAYFIELD_TOP, SHOWN_WIDTH, LAYER_SIDE);
    } else {
        blit(background_bitmap, work_bitmap, b, 0, SHOWN_LEFT, PLAYFIELD_TOP, LAYER_SIDE - b, LAYER_SIDE);
        blit(background_bitmap, work_bitmap, 0, 0, LAYER_SIDE + SHOWN_LEFT - b, PLAYFIELD_TOP, b - 16, LAYER_SIDE);
    }
}

// Up to s = 15 the rows scroll by v; beyond it the columns wrap and v is not used.
void copy_foreground(int s, int v) {
    if (s <= NO_WRAP_SCROLL) {
        masked_copy(foreground_bitmap, work_bitmap, s, v, SHOWN_LEFT, PLAYFIELD_TOP, SHOWN_WIDTH, LAYER_SIDE - v);
        masked_copy(foreground_bitmap, work_bitmap, s, 0, SHOWN_LEFT, PLAYFIELD_TOP + LAYER_SIDE - v, SHOWN_WIDTH, v);
    } else {
        masked_copy(foreground_bitmap, work_bitmap, s, 0, SHOWN_LEFT, PLAYFIELD_TOP, LAYER_SIDE - s, LAYER_SIDE);
        masked_copy(foreground_bitmap, work_bitmap, 0, 0, LAYER_SIDE + SHOWN_LEFT - s, PLAYFIELD_TOP, s - 16,
                    LAYER_SIDE);
    }
}

void copy_to_screen() {
    blit(work_bitmap, video_screen, SHOWN_LEFT, PLAYFIELD_TOP, 0, 0, SHOWN_WIDTH, SHOWN_WIDTH);
    for (int piece = 0; piece < PANEL_PIECES; ++piece) {
        blit(work_bitmap, video_screen, SHOWN_LEFT + PANEL_PIECE_WIDTH * piece, 0, SHOWN_WIDTH,
             PANEL_HEIGHT * piece, PANEL_PIECE_WIDTH, PANEL_HEIGHT);
    }
}

}  // namespace

bool video_init() {
    if (!decode_graphics()) return false;
    work_bitmap = create_memory_bitmap(WORK_WIDTH, WORK_HEIGHT);
    background_bitmap = create_memory_bitmap(LAYER_SIDE, LAYER_SIDE);
    foreground_bitmap = create_memory_bitmap(LAYER_SIDE, LAYER_SIDE);
    panel_bitmap = create_memory_bitmap(PANEL_WIDTH, PANEL_HEIGHT);
    if (work_bitmap == nullptr || background_bitmap == nullptr || foreground_bitmap == nullptr ||
        panel_bitmap == nullptr) {
        return false;
    }
    clear_bitmap(work_bitmap);
    const RGB white{WHITE_GUN, WHITE_GUN, WHITE_GUN, 0};
    set_color(READOUT_COLOUR, &white);
    return true;
}

void video_end() {
    for (BITMAP** bitmap : {&work_bitmap, &background_bitmap, &foreground_bitmap, &panel_bitmap}) {
        if (*bitmap != nullptr) destroy_bitmap(*bitmap);
        *bitmap = nullptr;
    }
    free_graphics();
}

void draw_frame() {
    if (layer_enabled) {
        draw_background();
        copy_background(mem[BG_SCROLL_X]);
    } else {
        clear_bitmap(work_bitmap);
    }
    draw_panel_and_foreground();
    blit(panel_bitmap, work_bitmap, 0, 0, SHOWN_LEFT, 0, PANEL_WIDTH, PANEL_HEIGHT);
    copy_foreground(255 - mem[FG_SCROLL_X], mem[FG_SCROLL_Y]);
    update_palette();
    draw_sprites();
    copy_to_screen();
}
