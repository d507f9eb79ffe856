// The board-test ROM set, run without input for a fixed number of passes,
// composes exactly the committed golden frame: the same 8-bit pixels and
// the same palette. After an intended change of the picture, `make golden`
// rewrites the golden image (look at it before committing it).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/picture.hpp"
#include "support/run_program.hpp"

namespace {

TEST(GoldenFrameTest, BoardTestFrameMatchesTheGoldenImage) {
    const auto shot = std::filesystem::temp_directory_path() / ("torvex-golden-" + std::to_string(getpid()) + ".png");
    const ProgramResult run = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                          "' --frames " + std::to_string(TORVEX_GOLDEN_PASSES) + " --screenshot '" +
                                          shot.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const test_support::Picture actual = test_support::load_picture(shot.string());
    const test_support::Picture golden = test_support::load_picture(TORVEX_GOLDEN_FRAME);
    std::filesystem::remove(shot);
    ASSERT_TRUE(actual.loaded);
    ASSERT_TRUE(golden.loaded) << TORVEX_GOLDEN_FRAME;
    ASSERT_EQ(actual.depth, 8);
    ASSERT_EQ(golden.depth, 8);
    ASSERT_EQ(actual.width, golden.width);
    ASSERT_EQ(actual.height, golden.height);
    int differing = 0;
    for (int y = 0; y < golden.height; ++y)
        for (int x = 0; x < golden.width; ++x)
            if (actual.at(x, y) != golden.at(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{actual.at(x, y)} << ", golden "
                              << int{golden.at(x, y)};
    EXPECT_EQ(differing, 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(actual.palette[i], golden.palette[i]) << "palette entry " << i;
}

}  // namespace
