// The picture in XRGB8888: each pixel its index's colour in the picture's
// palette.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/libretro/screen_pixels.hpp"

namespace screen_pixels_test {
namespace {

using namespace torvex;

TEST(ScreenPixels, AColourIsRedGreenAndBlueFromTheHighByteDown) {
    EXPECT_EQ(libretro_core::xrgb8888({0, 0, 0}), 0x000000u);
    EXPECT_EQ(libretro_core::xrgb8888({255, 255, 255}), 0xFFFFFFu);
    EXPECT_EQ(libretro_core::xrgb8888({255, 130, 4}), 0xFF8204u);
}

TEST(ScreenPixels, EachPixelIsItsIndexsColourRowAfterRow) {
    torvex::Palette palette{};
    palette[7] = {255, 0, 0};
    palette[200] = {0, 0, 255};
    // Rows wider than the picture: only the first two pixels of each count.
    const uint8_t pixels[] = {7, 200, 7, 200, 0, 200};
    const torvex::Picture picture{pixels, 2, 2, 3, palette};
    std::vector<uint32_t> out(4);
    libretro_core::picture_to_xrgb8888(picture, out.data());
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x0000FF, 0x000000}));
}

}  // namespace
}  // namespace screen_pixels_test
