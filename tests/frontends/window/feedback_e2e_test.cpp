// What the strip below the readout tells a player, end to end: the program
// on the board-test ROM set in a window of a private X server, driven by
// its keys. The quick snapshot (F5, F6), the screenshot (S) and the reset
// (R) say what they did for about two seconds; the pause says so for as
// long as it lasts, and the rewind while its key is held; the screenshot
// taken during the pause holds no message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/window/strip_window.hpp"

namespace feedback_e2e {
namespace {

using namespace torvex;

enum class Act { Tap, Press, Release, Nothing };

// A key acted on (or nothing done), then the text the strip comes to show:
// "" for a blank strip.
struct Step {
    Act act;
    const char* key;
    const char* text;
};

// In the order played, from a working folder without a quick snapshot.
const std::vector<Step> STEPS{
    {Act::Tap, "F6", "No se pudo cargar la instantánea"},
    {Act::Tap, "F5", "Instantánea guardada"},
    {Act::Tap, "F6", "Instantánea cargada"},
    {Act::Tap, "s", "Captura guardada"},
    {Act::Tap, "r", "Reinicio"},
    {Act::Nothing, "", ""},  // the message goes by itself
    // The rewind before the pause: a state it steps back to holds no pause.
    {Act::Press, "BackSpace", "Rebobinando"},
    {Act::Release, "BackSpace", ""},
    {Act::Press, "Tab", "Avance rápido"},
    {Act::Release, "Tab", ""},
    {Act::Tap, "p", "Pausa"},
    {Act::Tap, "F5", "Instantánea guardada"},
    {Act::Nothing, "", "Pausa"},  // the message goes, the pause stays
    {Act::Tap, "p", ""},
};

using FeedbackWindowTest = program_e2e::StripWindowTest;

bool act(program_e2e::XSession& x, const Step& step) {
    switch (step.act) {
        case Act::Tap: return x.tap(step.key);
        case Act::Press: return x.press(step.key);
        case Act::Release: return x.release(step.key);
        case Act::Nothing: break;
    }
    return true;
}

TEST_F(FeedbackWindowTest, EachMessageAppearsAndGoes) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR})) << "no window; the program wrote:\n"
                                                                   << x.program_output();
    for (std::size_t i = 0; i < STEPS.size(); ++i) {
        const Step& step = STEPS[i];
        ASSERT_TRUE(act(x, step)) << "step " << i << ": could not act on " << step.key;
        EXPECT_TRUE(strip_shows(step.text)) << "step " << i << " (" << step.key << ") did not show \"" << step.text
                                            << "\"";
    }
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
}

TEST_F(FeedbackWindowTest, ScreenshotTakenWhilePausedHoldsNoMessage) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR})) << "no window; the program wrote:\n"
                                                                   << x.program_output();
    ASSERT_TRUE(tap_and_see("p", "Pausa"));
    EXPECT_TRUE(screenshot_holds_no_message());
    EXPECT_TRUE(strip_shows("Pausa")) << "the pause's message did not come back";
    ASSERT_TRUE(x.tap("Escape"));
    const program_e2e::ProcessEnd end = x.wait_for_exit();
    EXPECT_TRUE(end.exited && end.status == 0) << end.output;
}

}  // namespace
}  // namespace feedback_e2e
