// Decoding the graphics from random tile and sprite images, mostly short,
// then composing a frame from a random memory image (tilemaps, attributes,
// scroll bytes, sprite lists, palette RAM) onto the stand-in screen.
//
// Input: the background switch, per graphics image its kind, size and start
// in the pool (words), the memory image's start in the pool (word), then
// the pool.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cpu/state.hpp"
#include "fuzz_input.hpp"
#include "machine/frame_loop.hpp"
#include "machine/rom_set.hpp"
#include "video/frame.hpp"
#include "video/graphics.hpp"
#include "video/offscreen.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr std::size_t FIRST_GRAPHICS_IMAGE = FIRST_TILE_IMAGE;
constexpr std::size_t END_GRAPHICS_IMAGES = FIRST_SPRITE_IMAGE + SPRITE_IMAGE_COUNT;
constexpr std::size_t MAX_IMAGE_SIZE = 70'000;

// Each image is its own allocation of exactly its size, so that a read past
// its end meets the address sanitizer.
void lay_out_image(Input& input, std::span<const uint8_t> pool, RomImage& image) {
    const uint8_t kind = take_byte(input);
    std::size_t size = take_word(input);
    const uint16_t start = take_word(input);
    // Longer than the limit never comes from a file, but decoding must stop there.
    switch (kind % 8) {
        case 0: size = 0; break;
        case 1: size = ROM_IMAGE_LIMIT; break;
        case 2: size = ROM_IMAGE_LIMIT + size % (MAX_IMAGE_SIZE - ROM_IMAGE_LIMIT + 1); break;
        default: break;
    }
    image.size = size;
    image.data = size > 0 ? static_cast<uint8_t*>(std::malloc(size)) : nullptr;
    if (size > 0 && image.data == nullptr) std::abort();
    fill_repeating(image.data, size, pool, start);
}

void free_images() {
    for (std::size_t i = FIRST_GRAPHICS_IMAGE; i < END_GRAPHICS_IMAGES; ++i) {
        std::free(rom_images[i].data);
        rom_images[i] = RomImage{};
    }
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace fuzz;
    if (offscreen_video_init() != VideoStart::Started) {
        std::fprintf(stderr, "fuzz_frame: the video cannot start without a display\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    constexpr std::size_t HEADER = 1 + (END_GRAPHICS_IMAGES - FIRST_GRAPHICS_IMAGE) * 5 + 2;
    Input header{data, size < HEADER ? size : HEADER};
    Input rest{data, size, header.size};
    const auto pool = take_rest(rest);

    layer_enabled = (take_byte(header) & 1) == 0;
    for (std::size_t i = FIRST_GRAPHICS_IMAGE; i < END_GRAPHICS_IMAGES; ++i) lay_out_image(header, pool, rom_images[i]);
    fill_repeating(mem, MEMORY_IMAGE_SIZE, pool, take_word(header));

    decode_graphics();
    draw_frame();
    free_images();
    return 0;
}
