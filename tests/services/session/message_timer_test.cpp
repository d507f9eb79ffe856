// When a slot key's message is cleared, with times handed in as a stand-in
// clock would give them: once, at the first check two seconds after it was
// shown, a new message starting the time again.
#include "services/session/message_timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace message_timer_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

constexpr int64_t MS = 1'000'000;
constexpr int64_t HOURS = 3600 * NANOSECONDS_PER_SECOND;

// A message shown at a time, or a check at a time and whether it clears.
struct Step {
    bool show;
    int64_t at_ns;
    bool clears = false;
};

constexpr Step show(int64_t at) { return {true, at}; }
constexpr Step check(int64_t at, bool clears) { return {false, at, clears}; }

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
            EXPECT_EQ(message_time_over(timer, step.at_ns), step.clears) << "step " << i << " at " << step.at_ns;
        }
    }
}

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

}  // namespace
}  // namespace message_timer_test
