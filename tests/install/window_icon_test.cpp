// The window's icon that the build compiled into the program: every size is
// the project's art drawn at that size, and its XPM shows the largest.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "frontends/window/window_icon.hpp"
#include "tools/icon/icon_sizes.hpp"
#include "tools/icon/window_icon_header.hpp"

namespace window_icon_test {
namespace {

using namespace icon_tool;

// Compares the icon data compiled into the program with a fresh drawing by the icon tool at run
// time. The source text is parsed into arts, icon_of_size draws them at a given side, and the
// result is held against the words of NET_WM_ICON, cut into pictures first, and against the XPM
// strings, decoded through a table of letters. The last test needs neither and gives made-up
// pictures to window_icon_header to find its colour limit. The tests share no state, so the first
// two each parse the source again.
std::vector<SquarePicture> committed_arts() {
    const std::string path = std::string(TORVEX_SOURCE_DIR) + "/docs/icon/torvex-icon.txt";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> errors;
    std::vector<SquarePicture> arts = read_icon_source(text, path, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    return arts;
}

// The pictures of the property, as it lists them: width, height, pixels.
std::vector<SquarePicture> property_pictures() {
    std::vector<SquarePicture> pictures;
    const std::size_t length = std::size(window_icon::NET_WM_ICON);
    std::size_t at = 0;
    while (at + 2 <= length) {
        const uint32_t width = window_icon::NET_WM_ICON[at], height = window_icon::NET_WM_ICON[at + 1];
        EXPECT_EQ(width, height) << "at " << at;
        // Widened before multiplying, so the product is not cut to 32 bits where size_t is wider.
        // A picture of side 16 has 256 pixels and takes 258 words with its two sides.
        const std::size_t count = std::size_t{width} * height;
        // Leaving here keeps at on the unfinished picture's width, so the check after the loop
        // fails instead of the copy running past the array.
        if (at + 2 + count > length) break;
        const uint32_t* first = &window_icon::NET_WM_ICON[at + 2];
        pictures.push_back({static_cast<int>(width), std::vector<uint32_t>(first, first + count)});
        at += 2 + count;
    }
    EXPECT_EQ(at, length) << "the property ends inside a picture";
    return pictures;
}

TEST(WindowIconTest, EverySizeOfTheWindowsIconIsTheArtDrawnAtThatSize) {
    const std::vector<SquarePicture> arts = committed_arts();
    const std::vector<SquarePicture> pictures = property_pictures();
    std::vector<int> sizes;
    for (const SquarePicture& picture : pictures) {
        sizes.push_back(picture.side);
        const std::optional<SquarePicture> drawn = icon_of_size(arts, picture.side);
        ASSERT_TRUE(drawn.has_value()) << picture.side;
        EXPECT_EQ(picture.pixels, drawn->pixels) << "size " << picture.side;
    }
    // The order counts too, and an empty property, for which the loop above checks nothing, fails
    // here.
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64}));
}

TEST(WindowIconTest, TheXpmShowsTheLargestSize) {
    const std::optional<SquarePicture> largest = icon_of_size(committed_arts(), 64);
    ASSERT_TRUE(largest.has_value());
    int width = 0, height = 0, colours = 0, letters_per_pixel = 0;
    ASSERT_EQ(std::sscanf(window_icon::XPM[0], "%d %d %d %d", &width, &height, &colours, &letters_per_pixel), 4);
    EXPECT_EQ(width, 64);
    ASSERT_EQ(height, 64);
    ASSERT_EQ(letters_per_pixel, 1);
    // One string of numbers, one per colour and one per row: 10 colours and 64 rows make 75. The
    // indices used below rely on this.
    ASSERT_EQ(std::size(window_icon::XPM), static_cast<std::size_t>(1 + colours + height));

    std::map<char, uint32_t> colour_of;
    for (int i = 1; i <= colours; ++i) {
        const std::string line = window_icon::XPM[i];
        ASSERT_EQ(line.substr(1, 3), " c ") << line;
        const std::string key = line.substr(4);
        // The '#' is skipped and the top byte set: "#102030" becomes 0xFF102030.
        colour_of[line[0]] = key == "None" ? TRANSPARENT : 0xFF000000 | std::stoul(key.substr(1), nullptr, 16);
    }
    for (int y = 0; y < height; ++y) {
        const std::string row = window_icon::XPM[1 + colours + y];
        ASSERT_EQ(row.size(), 64u) << "row " << y;
        for (int x = 0; x < width; ++x) {
            // Checked before the lookup, since operator[] would add an unknown letter with the
            // value 0.
            ASSERT_EQ(colour_of.count(row[x]), 1u) << "'" << row[x] << "' in row " << y;
            EXPECT_EQ(colour_of[row[x]], largest->at(x, y)) << x << ", " << y;
        }
    }
}

// The source's letters name at most 36 colours; the header's XPM has 62
// letters beside the transparent pixel's.
TEST(WindowIconTest, TheXpmNamesAtMostSixtyTwoColoursBesideTheTransparentOne) {
    // Of the 64 pixels the first ones get a colour each and the rest stay transparent: 62 colours
    // leave two such pixels, 63 leave one.
    const auto picture_of = [](uint32_t colours) {
        SquarePicture picture{8, std::vector<uint32_t>(64, TRANSPARENT)};
        for (uint32_t i = 0; i < colours; ++i) picture.pixels[i] = 0xFF000000 | i;
        return picture;
    };
    EXPECT_TRUE(window_icon_header({picture_of(62)}, "icon.txt").has_value());
    EXPECT_FALSE(window_icon_header({picture_of(63)}, "icon.txt").has_value());
}

}  // namespace
}  // namespace window_icon_test
