#include "services/pictures/video_capture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "machine/frame_loop.hpp"
#include "services/pictures/video_encoder.hpp"
#include "video/bitmaps.hpp"
#include "video/palette.hpp"

namespace torvex {

namespace {

constexpr int BYTES_PER_PIXEL = 4;

namespace state {
bool running = false;
int scale = 1;
int64_t time = 0;  // when the next frame is shown, in passes
std::vector<uint8_t> pixels;  // blue, green, red, unused: one frame, scaled
}  // namespace state

}  // namespace

bool start_video_capture(const char* path, int scale) {
    reset_video_capture();
    if (scale < 1 || !open_video(path, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale)) return false;
    state::scale = scale;
    state::time = 0;
    state::pixels.assign(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * scale * scale * BYTES_PER_PIXEL, 0);
    state::running = true;
    return true;
}

bool video_capture_running() { return state::running; }

// The 8-bit guns are those of the pictures' palettes, so that a frame of
// the lossless form equals the PNG of the same pass.
bool capture_shown_frame() {
    if (!state::running) return true;
    std::array<std::array<uint8_t, BYTES_PER_PIXEL>, PALETTE_ENTRIES> colours;
    for (int i = 0; i < PALETTE_ENTRIES; ++i) {
        colours[i] = {eight_bit_gun(display_palette[i].b), eight_bit_gun(display_palette[i].g),
                      eight_bit_gun(display_palette[i].r), 0};
    }
    const int scale = state::scale;
    const int stride = SCREEN_WIDTH * scale * BYTES_PER_PIXEL;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const uint8_t* source = video_screen->pixels + video_screen->pitch * y;
        uint8_t* row = state::pixels.data() + static_cast<std::size_t>(y) * scale * stride;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            for (int copy = 0; copy < scale; ++copy) {
                const std::array<uint8_t, BYTES_PER_PIXEL>& colour = colours[source[x]];
                std::copy(colour.begin(), colour.end(), row + (x * scale + copy) * BYTES_PER_PIXEL);
            }
        }
        for (int copy = 1; copy < scale; ++copy) std::copy(row, row + stride, row + copy * stride);
    }
    const int64_t shown = state::time;
    state::time += frame_skip;
    return add_video_frame(state::pixels.data(), stride, shown);
}

// A video that no drawn frame reached (a run shorter than the frame skip,
// the key pressed twice at once) holds the one shown at its end: a file of
// no frame is one players cannot open.
bool finish_video_capture() {
    if (!state::running) return true;
    if (state::time == 0) capture_shown_frame();
    state::running = false;
    return close_video();
}

void reset_video_capture() {
    state::running = false;
    discard_video();
}

}  // namespace torvex
