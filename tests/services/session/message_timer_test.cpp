// When a hot key's message is cleared, with times handed in as a stand-in
// clock would give them: once, at the first check two seconds after it was
// shown, a new message starting the time again; and when the strip shows a
// lasting state's text (the pause, the rewind) between such messages.
#include "services/session/message_timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace message_timer_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// All times are in nanoseconds; this is one millisecond.
constexpr int64_t MS = 1'000'000;
// Five of these are 18,000,000,000,000 ns, far beyond 32 bits, so the rows also catch a time that
// is cut short.
constexpr int64_t HOURS = 3600 * NANOSECONDS_PER_SECOND;

// A message shown at a time, or a check at a time and whether it clears.
struct Step {
    // Chooses between the two kinds of step; clears is read only when this is false.
    bool show;
    int64_t at_ns;
    bool clears = false;
};

constexpr Step show(int64_t at) { return {true, at}; }
constexpr Step check(int64_t at, bool clears) { return {false, at, clears}; }

// The steps share one timer and run in order, so what a check should say depends on the steps
// before it.
struct TimerCase {
    const char* name;
    std::vector<Step> steps;
};

class MessageTimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(MessageTimerTest, ClearsAtTheRightCheck) {
    MessageTimer timer;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        if (step.show) {
            message_shown(timer, step.at_ns);
        } else {
            // This call is more than a question: when it says true the message is over, and later
            // checks say false until another is shown.
            EXPECT_EQ(message_time_over(timer, step.at_ns), step.clears) << "step " << i << " at " << step.at_ns;
        }
    }
}

// Two seconds are enough, not exceeded: a message shown at 100 ms stays at 2099 and goes at 2100.
// A new one at 1500 ms moves the end from 2000 to 3500. Several rows show a message at time 0, so
// 0 must count as a real time and not as "nothing shown".
INSTANTIATE_TEST_SUITE_P(
    Times, MessageTimerTest,
    ::testing::Values(
        TimerCase{"NothingShownNothingCleared", {check(0, false), check(5 * HOURS, false)}},
        TimerCase{"ClearedTwoSecondsAfterItWasShownNotBefore",
                  {show(100 * MS), check(100 * MS, false), check(2099 * MS, false), check(2100 * MS, true)}},
        TimerCase{"ClearedOnceOnly", {show(0), check(2500 * MS, true), check(2600 * MS, false), check(HOURS, false)}},
        TimerCase{"LateCheckClearsAtOnce", {show(0), check(HOURS, true)}},
        TimerCase{"NewMessageStartsTheTimeAgain",
                  {show(0), check(1500 * MS, false), show(1500 * MS), check(2000 * MS, false),
                   check(3499 * MS, false), check(3500 * MS, true)}},
        TimerCase{"MessageAfterAClearedOneHasItsOwnTime",
                  {show(0), check(2000 * MS, true), show(9000 * MS), check(10999 * MS, false),
                   check(11000 * MS, true)}},
        TimerCase{"ClockFarFromZero", {show(5 * HOURS), check(5 * HOURS + 1999 * MS, false),
                                       check(5 * HOURS + 2000 * MS, true)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A hot key's message told at a time, or a check at a time with the lasting
// state that holds then, and what the strip is to do.
struct StripStep {
    // Chooses between telling a message and checking the strip; lasting and change matter only for
    // a check.
    bool tell;
    int64_t at_ns;
    int lasting = NO_LASTING_STATE;
    StripChange change = StripChange::None;
};

// PAUSED is 0 on purpose for the test's sake: 0 is a real state here, and only NO_LASTING_STATE
// means that none holds.
constexpr int PAUSED = 0, REWINDING = 1, NONE = NO_LASTING_STATE;

constexpr StripStep tell(int64_t at) { return {true, at}; }
constexpr StripStep look(int64_t at, int lasting, StripChange change) { return {false, at, lasting, change}; }

struct StripCase {
    const char* name;
    std::vector<StripStep> steps;
};

class MessageStripTest : public ::testing::TestWithParam<StripCase> {};

// The strip remembers what it last ordered, so each change is given once and the checks after it
// give None. The lasting state is handed in at every check, as the strip is not told when one
// starts or ends.
TEST_P(MessageStripTest, ShowsWhatItShouldAtEachCheck) {
    MessageStrip strip;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const StripStep& step = GetParam().steps[i];
        if (step.tell) {
            message_told(strip, step.at_ns);
        } else {
            EXPECT_EQ(check_message_strip(strip, step.lasting, step.at_ns), step.change)
                << "step " << i << " at " << step.at_ns;
        }
    }
}

using enum StripChange;

// A told message covers the lasting state for its two seconds: told at 10 ms over a pause, it
// gives way at 2010 with ShowLasting, not Clear. If the pause ends meanwhile, nothing happens
// until the message is over, and then the strip is cleared: told at 1 ms, cleared at 2001. One
// lasting state replaces another directly, with no Clear between them. A second message at 1500 ms
// puts the pause's return off to 3500.
INSTANTIATE_TEST_SUITE_P(
    Times, MessageStripTest,
    ::testing::Values(
        StripCase{"NothingToldNothingLastingLeavesTheStrip", {look(0, NONE, None), look(5 * HOURS, NONE, None)}},
        StripCase{"LastingStateShownAtTheFirstCheckAndForAsLongAsItLasts",
                  {look(0, PAUSED, ShowLasting), look(10 * MS, PAUSED, None), look(5 * HOURS, PAUSED, None)}},
        StripCase{"LastingStateClearedOnceWhenItEnds",
                  {look(0, REWINDING, ShowLasting), look(16 * MS, NONE, Clear), look(32 * MS, NONE, None)}},
        StripCase{"AnotherLastingStateTakesItsPlace",
                  {look(0, REWINDING, ShowLasting), look(16 * MS, PAUSED, ShowLasting),
                   look(32 * MS, PAUSED, None)}},
        StripCase{"ToldMessageGoesAfterTwoSeconds",
                  {tell(0), look(1999 * MS, NONE, None), look(2000 * MS, NONE, Clear), look(2001 * MS, NONE, None)}},
        StripCase{"ToldMessageStaysItsTimeOverTheLastingStateWhichThenComesBack",
                  {look(0, PAUSED, ShowLasting), tell(10 * MS), look(20 * MS, PAUSED, None),
                   look(2009 * MS, PAUSED, None), look(2010 * MS, PAUSED, ShowLasting),
                   look(HOURS, PAUSED, None)}},
        StripCase{"LastingStateThatStartsDuringAToldMessageWaitsForItsEnd",
                  {tell(0), look(500 * MS, REWINDING, None), look(2000 * MS, REWINDING, ShowLasting)}},
        StripCase{"LastingStateThatEndsDuringAToldMessageLeavesTheStripClearedAfterIt",
                  {look(0, PAUSED, ShowLasting), tell(MS), look(500 * MS, NONE, None), look(2001 * MS, NONE, Clear),
                   look(HOURS, NONE, None)}},
        StripCase{"NewToldMessageStartsTheTimeAgainOverTheLastingState",
                  {look(0, PAUSED, ShowLasting), tell(0), tell(1500 * MS), look(2000 * MS, PAUSED, None),
                   look(3500 * MS, PAUSED, ShowLasting)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace message_timer_test
