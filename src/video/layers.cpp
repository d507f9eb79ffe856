#include "video/layers.hpp"

#include <array>
#include <cstring>

#include "cpu/state.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/tile_attributes.hpp"
#include "video/vector_paths.hpp"

namespace torvex {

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
    for (int i = 0; i < COLOUR_BANKS * COLOUR_ROW_BYTES; ++i)
        rows[i] = static_cast<uint8_t>(16 * (i / COLOUR_ROW_BYTES));
    return rows;
}();

constexpr int RUNS = 32;
constexpr int ENTRIES = RUNS * RUN_LENGTH;
// Four runs side by side, 32 pixels across: as many as a kernel draws at once.
constexpr int GROUP_RUNS = 4;

// The code and attribute bytes a layer's bitmap was last drawn from, entry
// by entry; a group of runs whose bytes are as they were is not drawn again.
struct DrawnLayer {
    bool drawn = false;
    std::array<uint8_t, ENTRIES> codes{};
    std::array<uint8_t, ENTRIES> attributes{};
};

DrawnLayer drawn_background, drawn_foreground, drawn_panel;

// Whether the drawn entries of the runs of GROUP are not what the bitmap
// holds; if so, they are taken as drawn.
bool group_changed(DrawnLayer& drawn, const uint8_t* codes, const uint8_t* attributes, int group, int run_length) {
    bool changed = !drawn.drawn;
    for (int k = GROUP_RUNS * group; k < GROUP_RUNS * (group + 1); ++k) {
        const int first = RUN_LENGTH * k;
        if (changed || std::memcmp(codes + first, &drawn.codes[first], run_length) != 0 ||
            std::memcmp(attributes + first, &drawn.attributes[first], run_length) != 0) {
            changed = true;
            std::memcpy(&drawn.codes[first], codes + first, run_length);
            std::memcpy(&drawn.attributes[first], attributes + first, run_length);
        }
    }
    return changed;
}

// Draws the groups whose entries changed since they were last drawn, each
// stretch of them side by side in one go.
void draw_tilemap(Surface* bitmap, DrawnLayer& drawn, uint32_t codes_at, uint32_t attributes_at,
                  const TileLookTable& looks, int run_length) {
    const uint8_t* const codes = mem + codes_at;
    const uint8_t* const attributes = mem + attributes_at;
    for (int group = 0; group < RUNS / GROUP_RUNS;) {
        const int first = group;
        while (group < RUNS / GROUP_RUNS && group_changed(drawn, codes, attributes, group, run_length)) ++group;
        if (group > first) {
            video_kernels->draw_tilemap({bitmap_pixels(bitmap), codes, attributes, looks.data(), COLOUR_ROWS.data(),
                                         tile_graphics, run_length, GROUP_RUNS * first, GROUP_RUNS * (group - first)});
        } else {
            ++group;
        }
    }
    drawn.drawn = true;
}

}  // namespace

void draw_background() {
    draw_tilemap(background_bitmap, drawn_background, BG_CODES, BG_ATTRIBUTES, BACKGROUND_LOOKS, RUN_LENGTH);
}

void draw_panel_and_foreground() {
    draw_tilemap(panel_bitmap, drawn_panel, PANEL_CODES, PANEL_ATTRIBUTES, PANEL_LOOKS, PANEL_RUN_LENGTH);
    draw_tilemap(foreground_bitmap, drawn_foreground, FG_CODES, FG_ATTRIBUTES, FOREGROUND_LOOKS, RUN_LENGTH);
}

void forget_drawn_layers() {
    for (DrawnLayer* drawn : {&drawn_background, &drawn_foreground, &drawn_panel}) drawn->drawn = false;
}

}  // namespace torvex
