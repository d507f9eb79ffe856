#include "video/layers.hpp"

#include <array>

#include "cpu/state.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/tile_attributes.hpp"
#include "video/vector_paths.hpp"

namespace {

constexpr int RUN_LENGTH = 32;  // entries of a run, one column of cells
constexpr int PANEL_RUN_LENGTH = 5;
constexpr int COLOUR_BANKS = 16;
constexpr int COLOUR_ROW_BYTES = 32;  // as wide as the widest vector

using TileLookTable = std::array<TileLook, 256>;

template <TileForm (*RULE)(uint8_t)>
constexpr TileLookTable tile_look_table() {
    const TileFormTable forms = tile_form_table<RULE>();
    TileLookTable looks{};
    for (int attribute = 0; attribute < 256; ++attribute) {
        looks[attribute] = {static_cast<uint32_t>(DECODED_TILE_BYTES * forms[attribute].first_tile),
                            static_cast<uint32_t>(COLOUR_ROW_BYTES / 16 * forms[attribute].colour)};
    }
    return looks;
}

constexpr TileLookTable BACKGROUND_LOOKS = tile_look_table<background_form>();
constexpr TileLookTable FOREGROUND_LOOKS = tile_look_table<foreground_form>();
constexpr TileLookTable PANEL_LOOKS = tile_look_table<panel_form>();

// Row b holds 16 x b in every byte: the colour a pen of bank b has added.
alignas(COLOUR_ROW_BYTES) constexpr auto COLOUR_ROWS = [] {
    std::array<uint8_t, COLOUR_BANKS * COLOUR_ROW_BYTES> rows{};
    for (int i = 0; i < COLOUR_BANKS * COLOUR_ROW_BYTES; ++i) rows[i] = static_cast<uint8_t>(16 * (i / COLOUR_ROW_BYTES));
    return rows;
}();

void draw_tilemap(BITMAP* bitmap, uint32_t codes, uint32_t attributes, const TileLookTable& looks, int run_length) {
    video_kernels->draw_tilemap(
        {bitmap_pixels(bitmap), mem + codes, mem + attributes, looks.data(), COLOUR_ROWS.data(), tile_graphics, run_length});
}

}  // namespace

void draw_background() { draw_tilemap(background_bitmap, BG_CODES, BG_ATTRIBUTES, BACKGROUND_LOOKS, RUN_LENGTH); }

void draw_panel_and_foreground() {
    draw_tilemap(panel_bitmap, PANEL_CODES, PANEL_ATTRIBUTES, PANEL_LOOKS, PANEL_RUN_LENGTH);
    draw_tilemap(foreground_bitmap, FG_CODES, FG_ATTRIBUTES, FOREGROUND_LOOKS, RUN_LENGTH);
}
