// The board-test ROM set, run without input for a fixed number of passes,
// composes exactly the committed golden frame: the same 8-bit pixels and
// the same palette. After an intended change of the picture, `make golden`
// rewrites the golden image (look at it before committing it). Every vector
// path the processor has draws it, TORVEX_VECTORS choosing the path.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/run_program.hpp"
#include "video/vector_paths.hpp"

namespace {

using test_support::PrintTo;

struct GoldenCase {
    const char* name;
    VectorPath path;
};

class GoldenFrameTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFrameTest, BoardTestFrameMatchesTheGoldenImage) {
    const VectorPath path = GetParam().path;
    if (!vector_path_available(path)) GTEST_SKIP() << vector_path_name(path) << ": this processor lacks it";
    const auto shot = std::filesystem::temp_directory_path() / ("torvex-golden-" + std::to_string(getpid()) + ".png");
    const ProgramResult run = run_program(std::string("TORVEX_VECTORS=") + vector_path_name(path) + " " + TORVEX_HEADLESS + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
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

INSTANTIATE_TEST_SUITE_P(Paths, GoldenFrameTest,
                         ::testing::Values(GoldenCase{"Portable", VectorPath::Portable},
                                           GoldenCase{"Sse2", VectorPath::Sse2}, GoldenCase{"Avx2", VectorPath::Avx2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
