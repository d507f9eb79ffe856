// What the hot keys of the input poll tell the front end's message routine
// (the quick snapshot written, loaded or not, the screenshot written or
// not, the reset), and the screenshot that leaves the message strip out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/input/keys.hpp"
#include "services/input/sampled_input.hpp"
#include "services/pictures/screenshot.hpp"
#include "services/state/snapshot.hpp"
#include "services/state/state_slots.hpp"
#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/x_session.hpp"
#include "video/message_strip.hpp"
#include "video/video_fixture.hpp"

namespace hot_key_messages_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;

using test_support::PrintTo;
using Texts = std::vector<std::string>;

Texts told;

void tell_the_test(const char* text) { told.emplace_back(text); }

// The key of the case held at poll 1 alone.
uint8_t held_key = 0;

HeldKeys key_at_first_poll(long poll) {
    HeldKeys held;
    if (poll == 1) held.scan_codes.set(held_key);
    return held;
}

// The video without a display (for the screenshot), in a working folder of
// the test's own.
class HotKeyMessagesTest : public video_test::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        previous_folder = fs::current_path();
        fs::current_path(folder.path());
        state_slots_reset();
        state_message_routine = tell_the_test;
        told.clear();
    }

    void TearDown() override {
        state_slots_reset();
        start_sampled_input({[](long) { return HeldKeys{}; }});
        fs::current_path(previous_folder);
    }

    program_e2e::TempFolder folder;
    fs::path previous_folder;
};

struct MessageCase {
    const char* name;
    uint8_t key;
    const char* in_the_way;  // a folder made in the place of this file, or none
    bool snapshot_first;     // a quick snapshot saved before the key
    const char* text;
};

class HotKeyMessageTest : public HotKeyMessagesTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(HotKeyMessageTest, TellsWhatTheKeyDidOnce) {
    const MessageCase& c = GetParam();
    if (c.in_the_way != nullptr) fs::create_directory(c.in_the_way);
    if (c.snapshot_first) {
        ASSERT_TRUE(quick_snapshot_save());
    }
    held_key = c.key;
    start_sampled_input({key_at_first_poll});
    for (int poll = 0; poll < 3; ++poll) ASSERT_EQ(poll_sampled_input(), PollStep::Done);
    EXPECT_EQ(told, Texts{c.text});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyMessageTest,
    ::testing::Values(MessageCase{"QuickSnapshotSaved", SCAN_F5, nullptr, false, "Instantánea guardada"},
                      MessageCase{"QuickSnapshotNotSaved", SCAN_F5, "rapido.ram", false,
                                  "No se pudo guardar la instantánea"},
                      MessageCase{"QuickSnapshotLoaded", SCAN_F6, nullptr, true, "Instantánea cargada"},
                      MessageCase{"NoQuickSnapshotToLoad", SCAN_F6, nullptr, false,
                                  "No se pudo cargar la instantánea"},
                      MessageCase{"ScreenshotSaved", SCAN_S, nullptr, false, "Captura guardada"},
                      MessageCase{"ScreenshotNotSaved", SCAN_S, SCREENSHOT_FILE, false,
                                  "No se pudo guardar la captura"},
                      MessageCase{"Reset", SCAN_R, nullptr, false, "Reinicio"}),
    [](const auto& info) { return std::string(info.param.name); });

test_support::Picture screenshot() {
    EXPECT_TRUE(take_screenshot());
    return test_support::load_picture(SCREENSHOT_FILE);
}

// The strip lies right of the 240 columns the screenshot takes: the same
// screen gives the same screenshot with a message in the strip or none.
TEST_F(HotKeyMessagesTest, ScreenshotLeavesTheMessageStripOut) {
    for (int y = 0; y < video_screen->height; ++y)
        for (int x = 0; x < video_screen->width; ++x) video_screen->pixels[video_screen->pitch * y + x] = (x + y) % 7;
    clear_message();
    const test_support::Picture without = screenshot();
    draw_message("Pausa");
    const test_support::Picture with = screenshot();
    ASSERT_TRUE(without.loaded && with.loaded);
    EXPECT_EQ(with.width, MESSAGE_STRIP_X);
    EXPECT_EQ(with.pixels, without.pixels);
    clear_message();
}

}  // namespace
}  // namespace hot_key_messages_test
