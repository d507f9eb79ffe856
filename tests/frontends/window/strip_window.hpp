// The program in a window of a private X server, watched for what its
// message strip shows: the strip read back from the window, compared with
// the strip as the program's own routine draws the text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/x_session.hpp"
#include "video/video_fixture.hpp"

namespace program_e2e {

// Long enough for a machine that runs slowly, as one under load does.
inline constexpr milliseconds MESSAGE_TIMEOUT{10000};

// The video fixture starts the video without a display, on whose screen
// the strip is drawn to be compared.
class StripWindowTest : public video_test::VideoTest {
protected:
    void SetUp() override;

    std::filesystem::path work(const std::string& name) const { return x.work_folder() / name; }

    // Waits until the window's strip shows the text (a blank one for "").
    bool strip_shows(const std::string& text);

    ::testing::AssertionResult tap_and_see(const std::string& key, const std::string& text);

    // Taps S and reads the screenshot it writes: the playfield's columns
    // alone, without a pixel of the strip's white.
    ::testing::AssertionResult screenshot_holds_no_message();

    XSession x;
};

}  // namespace program_e2e
