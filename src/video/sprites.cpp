#include "video/sprites.hpp"

#include <array>
#include <utility>

#include "cpu/state.hpp"
#include "video/bitmaps.hpp"
#include "video/graphics.hpp"
#include "video/pixel_words.hpp"
#include "video/sprite_forms.hpp"

namespace torvex {

namespace {

struct SpriteList {
    uint32_t start;
    uint32_t tile_offset;
    uint8_t colour;  // 16 x colour bank
};

constexpr SpriteList SPRITE_LISTS[2] = {{SPRITE_LIST_1, 8192, 0x00}, {SPRITE_LIST_2, 0, 0x40}};

constexpr int ANCHOR_X_FROM = 247;  // x = 247 - byte 2
constexpr int ANCHOR_Y_OFFSET = 40;  // y = byte 3 + 40
constexpr uint8_t LOWEST_SHOWN_X_BYTE = 7, HIGHEST_SHOWN_X_BYTE = 239;

// One cell, eight pixels a row, pen 0 left as it was. Columns below 0 and
// rows below the bitmap are dropped: a cell crossing column 0 has its
// leftmost pixels shifted out of the word, so they count as pen 0.
template <bool MIRRORED>
void draw_cell(uint8_t* pixels, const uint8_t* tile, int left, int top, uint64_t colours) {
    if (left <= -static_cast<int>(TILE_SIDE) || top >= WORK_HEIGHT) return;
    const int cut = left < 0 ? -left : 0;
    const int rows = top + 8 <= WORK_HEIGHT ? 8 : WORK_HEIGHT - top;
    uint8_t* at = pixels + top * BITMAP_PITCH + left + cut;
    for (int row = 0; row < rows; ++row, at += BITMAP_PITCH) {
        uint64_t pens = load_pixels(tile + TILE_SIDE * row);
        if constexpr (MIRRORED) pens = __builtin_bswap64(pens);
        pens >>= 8 * cut;
        store_drawn_pixels(at, pens, pens + colours);
    }
}

template <uint8_t CONTROL>
void draw_sprite(uint8_t* pixels, const uint8_t* entry, const SpriteList& list) {
    static constexpr SpriteForm F = sprite_form(CONTROL);
    if constexpr (!F.hidden) {
        if (entry[2] < LOWEST_SHOWN_X_BYTE || entry[2] > HIGHEST_SHOWN_X_BYTE) return;
        const int x = ANCHOR_X_FROM - entry[2];
        const int y = entry[3] + ANCHOR_Y_OFFSET;
        const uint32_t code = entry[0] + 256u * (entry[1] & 7);
        const uint32_t first = 4 * code + F.tile_bank + list.tile_offset;
        const uint64_t colours = list.colour * EVERY_BYTE;
        for (const SpriteCell& cell : sprite_cells(F.large)) {
            const uint32_t tile = first + cell.tile;
            // Tiles beyond the set are not drawn.
            if (tile >= SPRITE_TILE_COUNT) continue;
            const int dx = F.mirrored ? mirrored_dx(F.large, cell.dx) : cell.dx;
            draw_cell<F.mirrored>(pixels, sprite_graphics + DECODED_TILE_BYTES * tile, x + dx, y + cell.dy, colours);
        }
    }
}

using SpriteRoutine = void (*)(uint8_t*, const uint8_t*, const SpriteList&);

template <std::size_t... CONTROL>
constexpr std::array<SpriteRoutine, 256> sprite_routines(std::index_sequence<CONTROL...>) {
    return {&draw_sprite<static_cast<uint8_t>(CONTROL)>...};
}

// Byte 4 of an entry chooses its routine.
constexpr auto SPRITE_ROUTINES = sprite_routines(std::make_index_sequence<256>{});

bool ends_list(const uint8_t* entry) {
    return (entry[0] | entry[1] | entry[2] | entry[3] | entry[4]) == 0;
}

}  // namespace

void draw_sprites() {
    uint8_t* const pixels = bitmap_pixels(work_bitmap);
    for (const SpriteList& list : SPRITE_LISTS) {
        const uint8_t* entry = mem + list.start;
        for (int n = 0; n < SPRITE_LIST_MAX && !ends_list(entry); ++n, entry += SPRITE_ENTRY_BYTES) {
            SPRITE_ROUTINES[entry[4]](pixels, entry, list);
        }
    }
}

}  // namespace torvex
