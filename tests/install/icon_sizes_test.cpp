// The icon at each size: drawn from the largest art whose side divides the
// size, every art pixel a square block.
#include <gtest/gtest.h>

#include "support/case_names.hpp"
#include "tools/icon/icon_sizes.hpp"

namespace icon_sizes_test {
namespace {

using namespace icon_tool;
using test_support::PrintTo;

constexpr uint32_t SMALL = 0xFF000016, LARGE = 0xFF000032;

// An art of side 16 all SMALL, and one of side 32 all LARGE.
const std::vector<SquarePicture> ARTS{{16, std::vector<uint32_t>(16 * 16, SMALL)},
                                      {32, std::vector<uint32_t>(32 * 32, LARGE)}};

struct SizeCase {
    const char* name;
    int size;
    uint32_t drawn_from;  // the colour of the art it is drawn from; 0 for none
};

class IconSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(IconSizes, AreDrawnFromTheLargestArtThatDividesThem) {
    const SizeCase& c = GetParam();
    const std::optional<SquarePicture> icon = icon_of_size(ARTS, c.size);
    if (c.drawn_from == 0) {
        EXPECT_FALSE(icon.has_value());
        return;
    }
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->side, c.size);
    EXPECT_EQ(icon->pixels, std::vector<uint32_t>(static_cast<std::size_t>(c.size) * c.size, c.drawn_from));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSizes,
                         ::testing::Values(SizeCase{"Sixteen", 16, SMALL}, SizeCase{"ThirtyTwo", 32, LARGE},
                                           SizeCase{"FortyEight", 48, SMALL}, SizeCase{"SixtyFour", 64, LARGE},
                                           SizeCase{"NinetySix", 96, LARGE}, SizeCase{"TwoHundredFiftySix", 256, LARGE},
                                           SizeCase{"Eight", 8, 0}, SizeCase{"Forty", 40, 0}, SizeCase{"Nought", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconSizesTest, EveryArtPixelBecomesASquareBlock) {
    const std::vector<SquarePicture> arts{{2, {1, 2, 3, 4}}};
    const std::optional<SquarePicture> icon = icon_of_size(arts, 6);
    ASSERT_TRUE(icon.has_value());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(icon->at(x, y), arts[0].at(x / 3, y / 3)) << x << ", " << y;
}

TEST(IconSizesTest, NoArtGivesNoIcon) { EXPECT_FALSE(icon_of_size({}, 16).has_value()); }

}  // namespace
}  // namespace icon_sizes_test
