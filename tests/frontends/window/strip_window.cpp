/*
 * Compares the message strip in the program's window with one drawn in the test's own process,
 * pixel by pixel, as white or not. Both are read row by row over the same area, so equal vectors
 * mean the same text in the same place. The key checks tap a key through the X session, then poll
 * for what follows: the window's pixels or a new screenshot file.
 */
#include "frontends/window/strip_window.hpp"

#include <array>
#include <cstdint>

#include "frontends/window/window_files.hpp"
#include "services/pictures/screenshot.hpp"
#include "support/picture.hpp"
#include "video/message_strip.hpp"
#include "video/palette.hpp"

namespace program_e2e {

namespace {

using namespace torvex;

constexpr milliseconds WINDOW_POLL_STEP{20};

// Which pixels of the strip are white, row by row.
using StripInk = std::vector<bool>;

// The strip as the program's own routine draws the text, on the screen of
// the video started without a display; a blank strip for no text.
StripInk drawn_strip(const char* text) {
    draw_message(text);
    StripInk ink;
    for (int y = MESSAGE_STRIP_Y; y < SCREEN_HEIGHT; ++y)
        for (int x = MESSAGE_STRIP_X; x < SCREEN_WIDTH; ++x) ink.push_back(video_test::pixel(video_screen, x, y) == READOUT_COLOUR);
    return ink;
}

// Empty for a picture that did not load or is not of the screen's size; that equals no drawn
// strip, so strip_shows keeps polling.
StripInk shown_strip(const WindowPicture& window) {
    StripInk ink;
    if (!window.loaded || window.width != SCREEN_WIDTH || window.height != SCREEN_HEIGHT) return ink;
    constexpr std::array<uint8_t, 3> WHITE{255, 255, 255};  // gun 63 on the 8-bit guns of the screen
    for (int y = MESSAGE_STRIP_Y; y < SCREEN_HEIGHT; ++y)
        for (int x = MESSAGE_STRIP_X; x < SCREEN_WIDTH; ++x) ink.push_back(window.at(x, y) == WHITE);
    return ink;
}

}  // namespace

void StripWindowTest::SetUp() {
    VideoTest::SetUp();
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
}

bool StripWindowTest::strip_shows(const std::string& text) {
    const StripInk want = drawn_strip(text.c_str());
    // The wanted strip is drawn once, while each step saves the window anew over the same file. A
    // save that fails counts as not shown yet.
    return poll_until(MESSAGE_TIMEOUT, WINDOW_POLL_STEP, [&] {
        return x.save_window_pixels(work("window.ppm")) && shown_strip(load_window_picture(work("window.ppm"))) == want;
    });
}

::testing::AssertionResult StripWindowTest::tap_and_see(const std::string& key, const std::string& text) {
    if (!x.tap(key)) return ::testing::AssertionFailure() << "could not tap " << key;
    if (!strip_shows(text)) return ::testing::AssertionFailure() << key << " did not show \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StripWindowTest::screenshot_holds_no_message() {
    // Stamped before the tap: a screenshot written before the stamp would pass for the old one.
    const FileStamp no_shot = stamp_of(work(SCREENSHOT_FILE));
    if (!x.tap("s")) return ::testing::AssertionFailure() << "could not tap s";
    if (!wait_for_new_file(work(SCREENSHOT_FILE), no_shot)) return ::testing::AssertionFailure() << "S wrote nothing";
    const test_support::Picture shot = test_support::load_picture(work(SCREENSHOT_FILE).string());
    if (!shot.loaded) return ::testing::AssertionFailure() << "no " << SCREENSHOT_FILE;
    // This width means columns 0 to MESSAGE_STRIP_X - 1, which end just before the strip.
    if (shot.width != MESSAGE_STRIP_X) return ::testing::AssertionFailure() << "the screenshot is " << shot.width << " wide";
    int white = 0;
    for (uint8_t p : shot.pixels) white += p == READOUT_COLOUR;
    if (white != 0) return ::testing::AssertionFailure() << "the screenshot holds " << white << " white pixels";
    return ::testing::AssertionSuccess();
}

}  // namespace program_e2e
