#include "video/layers.hpp"

#include "cpu/state.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/pixel_words.hpp"
#include "video/tile_attributes.hpp"

namespace {

constexpr TileFormTable BACKGROUND_FORMS = tile_form_table<background_form>();
constexpr TileFormTable FOREGROUND_FORMS = tile_form_table<foreground_form>();
constexpr TileFormTable PANEL_FORMS = tile_form_table<panel_form>();

constexpr int RUNS = 32;       // runs of 32 entries, one column of cells each
constexpr int RUN_LENGTH = 32;
constexpr int PANEL_RUN_LENGTH = 5;

// Entry n = 32k + i fills the cell at (248 - 8k, 8i). Two tile rows at a
// time have the colour added to every pen (pens fit in the low nibble, so
// the addition never carries) and go to their two bitmap rows.
void draw_tilemap(BITMAP* bitmap, uint32_t codes, uint32_t attributes, const TileFormTable& forms, int run_length) {
    uint8_t* const pixels = bitmap_pixels(bitmap);
    const uint8_t* const tiles = tile_graphics;
    for (int k = 0; k < RUNS; ++k) {
        uint8_t* cell = pixels + (LAYER_SIDE - TILE_SIDE * (k + 1));
        const uint32_t n = RUN_LENGTH * k;
        for (int i = 0; i < run_length; ++i, cell += TILE_SIDE * BITMAP_PITCH) {
            const TileForm form = forms[mem[attributes + n + i]];
            const uint8_t* tile = tiles + DECODED_TILE_BYTES * (form.first_tile + mem[codes + n + i]);
            const PixelVector colours = PixelVector{} + form.colour;
            for (int row = 0; row < 8; row += 2) {
                const PixelVector two_rows = load_pixel_vector(tile + TILE_SIDE * row) + colours;
                store_pixel_vector_halves(cell + row * BITMAP_PITCH, cell + (row + 1) * BITMAP_PITCH, two_rows);
            }
        }
    }
}

}  // namespace

void draw_background() { draw_tilemap(background_bitmap, BG_CODES, BG_ATTRIBUTES, BACKGROUND_FORMS, RUN_LENGTH); }

void draw_panel_and_foreground() {
    draw_tilemap(panel_bitmap, PANEL_CODES, PANEL_ATTRIBUTES, PANEL_FORMS, PANEL_RUN_LENGTH);
    draw_tilemap(foreground_bitmap, FG_CODES, FG_ATTRIBUTES, FOREGROUND_FORMS, RUN_LENGTH);
}
