// The board-test ROM set, run without input for a fixed number of passes,
// composes exactly the committed golden frame: the same 8-bit pixels and
// the same palette. After an intended change of the picture, `make golden`
// rewrites the golden image (look at it before committing it). Every vector
// path the processor has draws it, TORVEX_VECTORS choosing the path. The
// pictures the runner writes of it keep their bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/run_program.hpp"
#include "video/vector_paths.hpp"

namespace {

using namespace torvex;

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

struct PictureBytesCase {
    const char* name;
    int passes;
    const char* extension;
    uint32_t crc;  // of the file as the runner first wrote it; rewritten with the golden frame
};

class PictureBytesTest : public ::testing::TestWithParam<PictureBytesCase> {};

TEST_P(PictureBytesTest, BoardTestPictureHasTheBytesItAlwaysHad) {
    const PictureBytesCase& c = GetParam();
    const auto shot =
        std::filesystem::temp_directory_path() / ("torvex-bytes-" + std::to_string(getpid()) + c.extension);
    const ProgramResult run = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                          "' --frames " + std::to_string(c.passes) + " --screenshot '" +
                                          shot.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream file(shot, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(shot);
    ASSERT_FALSE(bytes.empty());
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    EXPECT_EQ(crc, c.crc) << std::hex << "CRC-32 " << crc << ", " << std::dec << bytes.size() << " bytes";
}

// Before the first drawn frame the palette is black but for the readout's white.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBytesTest,
    ::testing::Values(PictureBytesCase{"PcxBeforeAnyPass", 0, ".pcx", 0xB1C214CD},
                      PictureBytesCase{"PcxOfTheGoldenFrame", TORVEX_GOLDEN_PASSES, ".pcx", 0x1A5BE516},
                      PictureBytesCase{"PngOfTheGoldenFrame", TORVEX_GOLDEN_PASSES, ".png", 0xD1E4B519}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
