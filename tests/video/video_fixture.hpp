// The video started without a display, once per process, over a memory
// image and decoded graphics that each test writes as it needs.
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
        for (int x = 0; x < 8; ++x) set[DECODED_TILE_BYTES * tile + 8 * y + x] = pattern_pen(tile, x, y);
}

inline void fill_pen(uint8_t* set, uint32_t tile, uint8_t pen) {
    std::memset(set + DECODED_TILE_BYTES * tile, pen, DECODED_TILE_BYTES);
}

inline uint8_t pixel(Surface* bitmap, int x, int y) { return bitmap->pixels[y * bitmap->pitch + x]; }

class VideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const VideoStart started = offscreen_video_init();
        ASSERT_EQ(started, VideoStart::Started);
    }

    void SetUp() override {
        std::memset(mem, 0, MEMORY_IMAGE_SIZE);
        std::memset(tile_graphics, 0, TILE_COUNT * DECODED_TILE_BYTES);
        std::memset(sprite_graphics, 0, SPRITE_TILE_COUNT * DECODED_TILE_BYTES);
        // The graphics are new: every cell is drawn from them.
        forget_drawn_layers();
        layer_enabled = true;
    }
};

}  // namespace video_test
