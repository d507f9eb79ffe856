// The window's scale, end to end: the program's window is 320 x 240 times
// the scale, and every screen pixel shows in it as a square block of its
// colour; in full screen the picture is scaled as the display holds it, in
// its middle on black; a bad scale ends the program before it reads a ROM
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "frontends/window/window_files.hpp"
#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/x_session.hpp"

namespace scaled_window_e2e {

using namespace torvex;

namespace {

using namespace std::chrono_literals;
using test_support::PrintTo;

using Rgb = std::array<uint8_t, 3>;
using program_e2e::WindowPicture;
using program_e2e::load_window_picture;

constexpr int SCREEN_WIDTH = 320, SCREEN_HEIGHT = 240;
constexpr int PLAYFIELD_SIDE = 240;
// Large enough for the window of the largest scale.
constexpr int SERVER_WIDTH = 1280, SERVER_HEIGHT = 960;

// How the X server shows a palette entry's 6-bit guns in the library's 8-bit
// window on a 24-bit screen: the gun's bits, then its top two bits again
// (measured: gun 62 shows as 251, 48 as 195, 12 as 48).
Rgb shown_colour(const std::array<uint8_t, 3>& guns) {
    Rgb shown{};
    for (int i = 0; i < 3; ++i) shown[i] = static_cast<uint8_t>(guns[i] << 2 | guns[i] >> 4);
    return shown;
}

// Waits until the window shows more than one colour: the board test has
// drawn a frame (a slow start, as under an emulator, can take seconds).
bool wait_for_drawn_frame(program_e2e::XSession& x, const std::filesystem::path& window_file) {
    return program_e2e::poll_until(10s, 50ms, [&] {
        const WindowPicture window = x.save_window_pixels(window_file) ? load_window_picture(window_file)
                                                                       : WindowPicture{};
        for (std::size_t i = 3; window.loaded && i < window.rgb.size(); i += 3) {
            if (!std::equal(window.rgb.begin(), window.rgb.begin() + 3, window.rgb.begin() + i)) return true;
        }
        return false;
    });
}

struct ScaleCase {
    const char* name;
    std::vector<std::string> arguments;
    int scale;
};

class ScaledWindowTest : public ::testing::TestWithParam<ScaleCase> {};

// The paused machine draws the same frame again and again, so the program's
// own screenshot and the window show one picture.
TEST_P(ScaledWindowTest, ShowsEveryPlayfieldPixelAsABlockOfItsScreenshotColour) {
    const ScaleCase& c = GetParam();
    program_e2e::XSession x(SERVER_WIDTH, SERVER_HEIGHT);
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    std::vector<std::string> arguments{"-dir", TORVEX_BOARDTEST_ROM_DIR};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ASSERT_TRUE(x.start_program(arguments)) << "no window; the program wrote:\n" << x.program_output();
    const std::filesystem::path window_file = x.work_folder() / "window.ppm";
    ASSERT_TRUE(wait_for_drawn_frame(x, window_file)) << "the window stayed one colour";
    ASSERT_TRUE(x.tap("p"));
    // Once two screenshots agree, the paused machine draws that frame alone.
    const test_support::Picture shot = program_e2e::steady_screenshot(x);
    ASSERT_TRUE(x.save_window_pixels(window_file));
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;

    const WindowPicture window = load_window_picture(window_file);
    ASSERT_TRUE(window.loaded) << window_file;
    ASSERT_TRUE(shot.loaded) << "no torvex.pcx";
    ASSERT_EQ(shot.depth, 8);
    ASSERT_GE(shot.width, PLAYFIELD_SIDE);
    ASSERT_GE(shot.height, PLAYFIELD_SIDE);
    ASSERT_EQ(window.width, SCREEN_WIDTH * c.scale);
    ASSERT_EQ(window.height, SCREEN_HEIGHT * c.scale);

    std::set<uint8_t> colours;
    int differing = 0;
    for (int y = 0; y < PLAYFIELD_SIDE; ++y) {
        for (int x = 0; x < PLAYFIELD_SIDE; ++x) {
            colours.insert(shot.at(x, y));
            const Rgb want = shown_colour(shot.palette[shot.at(x, y)]);
            for (int dy = 0; dy < c.scale; ++dy) {
                for (int dx = 0; dx < c.scale; ++dx) {
                    const Rgb got = window.at(c.scale * x + dx, c.scale * y + dy);
                    if (got != want && differing++ < 5) {
                        ADD_FAILURE() << "window pixel (" << c.scale * x + dx << ", " << c.scale * y + dy << ") is "
                                      << int{got[0]} << "/" << int{got[1]} << "/" << int{got[2]} << ", screen pixel ("
                                      << x << ", " << y << ") " << int{want[0]} << "/" << int{want[1]} << "/"
                                      << int{want[2]};
                    }
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // A frame was drawn: the board test's playfield is not one flat colour.
    EXPECT_GT(colours.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindowTest,
                         ::testing::Values(ScaleCase{"DefaultIsUnscaled", {}, 1},
                                           ScaleCase{"ScaleTwo", {"-scale", "2"}, 2},
                                           ScaleCase{"ScaleThree", {"-SCALE", "3"}, 3},
                                           ScaleCase{"ScaleFour", {"-scale", "4"}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The readout's line changes once a second, paused or not: the pictures
// compared leave it out.
bool in_the_readout(int x, int y) { return x >= 240 && y >= 120 && y < 128; }

// How many pixels of the window's picture differ from the display's at
// SCALE from (LEFT, TOP), the readout left out; the first few are told.
int differing_pixels(const WindowPicture& window, const WindowPicture& display, int scale, int left, int top,
                     bool tell) {
    int differing = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            if (in_the_readout(x, y)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const Rgb got = display.at(left + scale * x + dx, top + scale * y + dy);
                    if (got != window.at(x, y) && differing++ < 5 && tell) {
                        ADD_FAILURE() << "display pixel (" << left + scale * x + dx << ", " << top + scale * y + dy
                                      << ") differs from window pixel (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }
    return differing;
}

// F11 with a real key event: on a 1280 x 1024 display the paused picture
// shows four times its size, 32 rows of black above and below it, and F11
// again gives the window back, whose close button still ends the program.
TEST(FullScreen, ShowsThePictureFourTimesInTheMiddleOfABlackDisplayAndGivesTheWindowBack) {
    constexpr int SCALE = 4, TOP = (1024 - SCALE * SCREEN_HEIGHT) / 2;
    program_e2e::XSession x(1280, 1024);
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR})) << "no window; the program wrote:\n"
                                                                     << x.program_output();
    const std::filesystem::path window_file = x.work_folder() / "window.ppm";
    const std::filesystem::path display_file = x.work_folder() / "display.ppm";
    ASSERT_TRUE(wait_for_drawn_frame(x, window_file)) << "the window stayed one colour";
    ASSERT_TRUE(x.tap("p"));
    ASSERT_TRUE(program_e2e::steady_screenshot(x).loaded);
    ASSERT_TRUE(x.save_window_pixels(window_file));
    const WindowPicture window = load_window_picture(window_file);
    ASSERT_TRUE(window.loaded && window.width == SCREEN_WIDTH && window.height == SCREEN_HEIGHT);

    ASSERT_TRUE(x.tap("F11"));
    WindowPicture display;
    const bool shown = program_e2e::poll_until(10s, 50ms, [&] {
        display = x.save_display_pixels(display_file) ? load_window_picture(display_file) : WindowPicture{};
        return display.loaded && differing_pixels(window, display, SCALE, 0, TOP, false) == 0;
    });
    ASSERT_TRUE(display.loaded && display.width == 1280 && display.height == 1024);
    EXPECT_TRUE(shown) << "the display never showed the window's picture four times its size";
    EXPECT_EQ(differing_pixels(window, display, SCALE, 0, TOP, true), 0);
    int lit = 0;
    for (int y = 0; y < display.height; ++y) {
        if (y >= TOP && y < TOP + SCALE * SCREEN_HEIGHT) continue;
        for (int column = 0; column < display.width; ++column) lit += display.at(column, y) != Rgb{0, 0, 0};
    }
    EXPECT_EQ(lit, 0) << "pixels above or below the picture are not black";

    ASSERT_TRUE(x.tap("F11"));
    const bool window_back = program_e2e::poll_until(10s, 50ms, [&] {
        const WindowPicture again = x.save_window_pixels(window_file) ? load_window_picture(window_file)
                                                                       : WindowPicture{};
        return again.loaded && again.width == SCREEN_WIDTH && differing_pixels(window, again, 1, 0, 0, false) == 0;
    });
    EXPECT_TRUE(window_back) << "the window did not show the picture again";
    ASSERT_TRUE(x.request_close());
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
}

struct BadScaleCase {
    const char* name;
    std::vector<std::string> arguments;
};

class BadScaleTest : public ::testing::TestWithParam<BadScaleCase> {};

// Started with the board-test ROM set and no display: a scale accepted by
// mistake would go on to read the ROM files and fail for the display.
TEST_P(BadScaleTest, EndsWithItsMessageBeforeReadingTheRoms) {
    std::vector<std::string> arguments{"-dir", TORVEX_BOARDTEST_ROM_DIR};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    program_e2e::TempFolder work;
    const program_e2e::ProcessEnd end = program_e2e::run_without_display(arguments, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output, std::string(TEXT_BANNER) + "\n" + TEXT_BAD_WINDOW_SCALE.spanish + "\n");
}

INSTANTIATE_TEST_SUITE_P(Values, BadScaleTest,
                         ::testing::Values(BadScaleCase{"Zero", {"-scale", "0"}},
                                           BadScaleCase{"Five", {"-scale", "5"}},
                                           BadScaleCase{"NotANumber", {"-scale", "dos"}},
                                           BadScaleCase{"Missing", {"-scale"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace scaled_window_e2e
