// The window's video, end to end: the program on the board-test ROM set in a
// window of a private X server. With -video it films from power-on, and V
// ends the video, then starts it again; without, V starts one in
// torvex.mkv of the working folder. Each end names a file that Debian's
// ffmpeg decodes to frames of the window's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/window/strip_window.hpp"
#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace video_e2e {
namespace {

using test_support::PrintTo;

struct VideoStart {
    const char* name;
    std::vector<std::string> arguments;  // after -dir
    const char* file;                    // in the working folder
    std::vector<const char*> first_taps_texts;  // what the strip says after each tap of V, until the file is named
};

class WindowVideoTest : public program_e2e::StripWindowTest, public ::testing::WithParamInterface<VideoStart> {
protected:
    // How many frames of 320 x 240 Debian's ffmpeg decodes the file to; -1
    // when it cannot be decoded.
    long decoded_frames(const std::filesystem::path& video) {
        const std::filesystem::path raw = work("frames.rgb");
        const ProgramResult decoded = run_program("ffmpeg -nostdin -v error -i '" + video.string() +
                                                  "' -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -y '" +
                                                  raw.string() + "'");
        if (decoded.status != 0) return -1;
        const auto size = static_cast<long>(std::filesystem::file_size(raw));
        constexpr long FRAME_BYTES = 320L * 240 * 3;
        return size % FRAME_BYTES == 0 ? size / FRAME_BYTES : -1;
    }
};

TEST_P(WindowVideoTest, VideoKeyEndsAndStartsTheVideoEachEndNamingAFileOfTheShownFrames) {
    const VideoStart& start = GetParam();
    std::vector<std::string> arguments{"-dir", TORVEX_BOARDTEST_ROM_DIR};
    arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
    ASSERT_TRUE(x.start_program(arguments)) << "no window; the program wrote:\n" << x.program_output();
    for (const char* text : start.first_taps_texts) ASSERT_TRUE(tap_and_see("v", text));
    const std::filesystem::path video = work(start.file);
    EXPECT_GT(decoded_frames(video), 0) << video;
    // Started again, and ended by the program's end.
    std::filesystem::remove(video);
    ASSERT_TRUE(tap_and_see("v", "Grabando vídeo"));
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
    EXPECT_GT(decoded_frames(video), 0) << video;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WindowVideoTest,
    ::testing::Values(VideoStart{"FromTheCommandLine", {"-video", "run.mkv"}, "run.mkv", {"Vídeo guardado"}},
                      VideoStart{"ByTheKey", {}, "torvex.mkv", {"Grabando vídeo", "Vídeo guardado"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace video_e2e
