// Where the picture goes on a display: the largest whole scale it holds,
// in its middle.
#include "services/session/screen_fit.hpp"

#include <gtest/gtest.h>

#include "support/case_names.hpp"

namespace screen_fit_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

struct FitCase {
    const char* name;
    int display_width, display_height;
    PictureFit fit;
};

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTest, TakesTheLargestWholeScaleInTheMiddle) {
    const FitCase& c = GetParam();
    // The picture is always 320 by 240. On 1920 by 1080 it fits 6 times across but 4 times down,
    // so the scale is 4. The picture is then 1280 by 960, and half of what is left over gives x =
    // 320 and y = 60.
    const PictureFit fit = fit_picture(c.display_width, c.display_height, 320, 240);
    EXPECT_EQ(fit.scale, c.fit.scale);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
}

// An odd remainder is rounded down: 639 - 320 = 319 gives x = 159. On 300 by 200 no whole scale
// fits, so the scale stays at 1 and the position at 0, not below it.
INSTANTIATE_TEST_SUITE_P(
    Displays, PictureFitTest,
    ::testing::Values(FitCase{"FourTimesOnAFiveByFourDisplay", 1280, 1024, {4, 0, 32}},
                      FitCase{"FourTimesOnAWideDisplayWithEdgesAllRound", 1920, 1080, {4, 320, 60}},
                      FitCase{"ExactlyTwiceWithNoEdge", 640, 480, {2, 0, 0}},
                      FitCase{"OnceOnADisplayAPixelShortOfTwice", 639, 480, {1, 159, 120}},
                      FitCase{"OnceAtTheCornerOfADisplayTooSmall", 300, 200, {1, 0, 0}},
                      FitCase{"OnceAtTheCornerOfADisplayOfUnknownSize", 0, 0, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screen_fit_test
