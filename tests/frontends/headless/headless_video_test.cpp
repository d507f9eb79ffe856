// The runner's video holds every drawn frame as its pictures show it:
// Debian's ffmpeg decodes the lossless form to the pixels of the runner's
// PNGs exactly, and the shareable form to pictures close to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"
#include "video/palette.hpp"

namespace {

using test_support::PrintTo;

constexpr int PASSES = 120, SHOWN_WIDTH = 320, SHOWN_HEIGHT = 240;
// The drawn frames compared, counted from 1 as the pictures are numbered.
constexpr int COMPARED_FRAMES[] = {2, 13, 24};

struct VideoCase {
    const char* name;
    const char* file;
    int scale;
    double largest_mean_difference;  // per gun, 0-255; 0 for exact pixels
};

class HeadlessVideoTest : public ::testing::TestWithParam<VideoCase> {
protected:
    program_e2e::TempFolder folder;
};

// Every frame of the video as rows of red, green and blue.
std::vector<uint8_t> decoded_frames(const std::string& video, const std::string& raw) {
    const ProgramResult decoded = run_program("ffmpeg -nostdin -v error -i '" + video +
                                              "' -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -y '" + raw + "'");
    EXPECT_EQ(decoded.status, 0) << decoded.output;
    std::ifstream file(raw, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The mean difference of a gun between the decoded frame at FRAME and the
// picture, each of its pixels a square of SCALE's side.
double mean_difference(const std::vector<uint8_t>& frames, std::size_t frame, const test_support::Picture& picture,
                       int scale) {
    const int width = SHOWN_WIDTH * scale, height = SHOWN_HEIGHT * scale;
    const uint8_t* decoded = frames.data() + frame * width * height * 3;
    double total = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3>& guns = picture.palette[picture.at(x / scale, y / scale)];
            for (int gun = 0; gun < 3; ++gun) {
                total += std::abs(int{decoded[(y * width + x) * 3 + gun]} - int{torvex::eight_bit_gun(guns[gun])});
            }
        }
    }
    return total / (3.0 * width * height);
}

TEST_P(HeadlessVideoTest, HoldsEveryDrawnFrameAsTheRunnersPicturesShowIt) {
    const VideoCase& c = GetParam();
    const std::string video = (folder.path() / c.file).string();
    const std::filesystem::path shots = folder.path() / "shots";
    const ProgramResult run =
        run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR + "' -scale " +
                    std::to_string(c.scale) + " --frames " + std::to_string(PASSES) + " --video '" + video +
                    "' --screenshot-every 1 '" + shots.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> frames = decoded_frames(video, (folder.path() / "frames.rgb").string());
    const std::size_t frame_bytes = std::size_t{SHOWN_WIDTH} * SHOWN_HEIGHT * c.scale * c.scale * 3;
    const auto drawn = std::distance(std::filesystem::directory_iterator(shots), std::filesystem::directory_iterator());
    ASSERT_EQ(frames.size() % frame_bytes, 0u);
    ASSERT_EQ(frames.size() / frame_bytes, static_cast<std::size_t>(drawn));
    for (const int frame : COMPARED_FRAMES) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        const test_support::Picture picture = test_support::load_picture((shots / name).string());
        ASSERT_TRUE(picture.loaded) << name;
        EXPECT_LE(mean_difference(frames, frame - 1, picture, c.scale), c.largest_mean_difference) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, HeadlessVideoTest,
                         ::testing::Values(VideoCase{"Lossless", "run.mkv", 1, 0},
                                           VideoCase{"LosslessScaled", "run.MKV", 2, 0},
                                           VideoCase{"Shareable", "run.webm", 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that ends before its first drawn frame holds the frame shown then,
// blank: a file of no frame is one that players cannot open.
TEST(HeadlessVideoEndTest, RunShorterThanTheFrameSkipHoldsOneFrame) {
    program_e2e::TempFolder folder;
    const std::string video = (folder.path() / "short.mkv").string();
    const ProgramResult run = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                          "' --frames 3 --video '" + video + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> frames = decoded_frames(video, (folder.path() / "frames.rgb").string());
    ASSERT_EQ(frames.size(), std::size_t{SHOWN_WIDTH} * SHOWN_HEIGHT * 3);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 0), static_cast<long>(frames.size()));
}

}  // namespace
