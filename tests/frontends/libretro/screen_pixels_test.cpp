// The screen in XRGB8888: each pixel its index's colour in the frame's
// palette, the guns widened as the pictures' palettes widen them.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/libretro/screen_pixels.hpp"

namespace screen_pixels_test {
namespace {

using namespace torvex;

TEST(ScreenPixels, TheGunsAreWidenedToEightBitsEndToEnd) {
    EXPECT_EQ(libretro_core::xrgb8888({0, 0, 0, 0}), 0x000000u);
    EXPECT_EQ(libretro_core::xrgb8888({63, 63, 63, 0}), 0xFFFFFFu);
    EXPECT_EQ(libretro_core::xrgb8888({63, 32, 1, 0}), 0xFF8204u);
}

TEST(ScreenPixels, EachPixelIsItsIndexsColourRowAfterRow) {
    DisplayPalette palette{};
    palette[7] = {63, 0, 0, 0};
    palette[200] = {0, 0, 63, 0};
    // Rows wider than the part converted: only the first two pixels count.
    uint8_t pixels[] = {7, 200, 7, 200, 0, 200};
    const Surface screen{pixels, 3, 2, 3};
    std::vector<uint32_t> out(4);
    libretro_core::screen_to_xrgb8888(screen, 2, 2, palette, out.data());
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x0000FF, 0x000000}));
}

}  // namespace
}  // namespace screen_pixels_test
