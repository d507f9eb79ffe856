// The video started without a display, once per process (again after a test
// of the machine as a whole ended it), over a memory image and decoded
// graphics that each test writes as it needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "cpu/state.hpp"
#include "machine/frame_loop.hpp"
#include "video/bitmaps.hpp"
#include "video/frame.hpp"
#include "video/graphics.hpp"
#include "video/layers.hpp"
#include "video/offscreen.hpp"

namespace video_test {

// A recognisable pen for every pixel of a tile: no two pixels of one tile,
// and no two tiles of nearby numbers, agree everywhere; pen 0 appears too.
inline uint8_t pattern_pen(uint32_t tile, int x, int y) { return static_cast<uint8_t>((tile * 7 + x + 3 * y) % 16); }

inline void fill_pattern(uint8_t* set, uint32_t tile) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) set[torvex::DECODED_TILE_BYTES * tile + 8 * y + x] = pattern_pen(tile, x, y);
}

inline void fill_pen(uint8_t* set, uint32_t tile, uint8_t pen) {
    std::memset(set + torvex::DECODED_TILE_BYTES * tile, pen, torvex::DECODED_TILE_BYTES);
}

inline uint8_t pixel(torvex::Surface* bitmap, int x, int y) { return bitmap->pixels[y * bitmap->pitch + x]; }

class VideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (torvex::video_screen == nullptr) {
            ASSERT_EQ(torvex::offscreen_video_init(), torvex::VideoStart::Started);
        }
    }

    void SetUp() override {
        std::memset(torvex::mem, 0, torvex::MEMORY_IMAGE_SIZE);
        std::memset(torvex::tile_graphics, 0, torvex::TILE_COUNT * torvex::DECODED_TILE_BYTES);
        std::memset(torvex::sprite_graphics, 0, torvex::SPRITE_TILE_COUNT * torvex::DECODED_TILE_BYTES);
        // The graphics are new: every cell is drawn from them.
        torvex::forget_drawn_layers();
        torvex::layer_enabled = true;
    }
};

}  // namespace video_test
