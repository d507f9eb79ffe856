// The library's state of a joystick as the window's poll reads it, from
// states made up in the library's own record (the X server of the tests has
// no joystick): the directions of any stick with two axes, the first eight
// buttons, nothing of a joystick that has neither.
#include "frontends/window/joystick_state.hpp"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace joystick_state_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// A pad of two sticks of two axes and twelve buttons, nothing held.
JOYSTICK_INFO pad() {
    JOYSTICK_INFO joystick{};
    joystick.num_sticks = 2;
    joystick.num_buttons = 12;
    for (int s = 0; s < 2; ++s) joystick.stick[s].num_axis = 2;
    return joystick;
}

struct StateCase {
    const char* name;
    void (*hold)(JOYSTICK_INFO& joystick);
    std::vector<std::size_t> held;  // the inputs read
};

class JoystickStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(JoystickStateTest, ReadsWhatTheJoystickHolds) {
    JOYSTICK_INFO joystick = pad();
    GetParam().hold(joystick);
    JoystickHeld expected;
    for (std::size_t input : GetParam().held) expected.set(input);
    EXPECT_EQ(window::joystick_held(joystick), expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, JoystickStateTest,
    ::testing::Values(
        StateCase{"NothingHeld", [](JOYSTICK_INFO&) {}, {}},
        StateCase{"FirstStickLeftAndUp",
                  [](JOYSTICK_INFO& j) { j.stick[0].axis[0].d1 = j.stick[0].axis[1].d1 = 1; },
                  {STICK_LEFT, STICK_UP}},
        StateCase{"SecondStickRightAndDown",
                  [](JOYSTICK_INFO& j) { j.stick[1].axis[0].d2 = j.stick[1].axis[1].d2 = 1; },
                  {STICK_RIGHT, STICK_DOWN}},
        StateCase{"FirstAndEighthButtons", [](JOYSTICK_INFO& j) { j.button[0].b = j.button[7].b = 1; },
                  {FIRST_BUTTON, FIRST_BUTTON + 7}},
        StateCase{"ButtonsPastTheEighthAreNotRead", [](JOYSTICK_INFO& j) { j.button[8].b = j.button[11].b = 1; }, {}},
        StateCase{"ButtonsPastTheJoysticksOwnAreNotRead",
                  [](JOYSTICK_INFO& j) {
                      j.num_buttons = 2;
                      j.button[1].b = j.button[2].b = 1;
                  },
                  {FIRST_BUTTON + 1}},
        StateCase{"StickOfOneAxisIsNoDirection",
                  [](JOYSTICK_INFO& j) {
                      j.stick[0].num_axis = 1;
                      j.stick[0].axis[0].d1 = 1;
                  },
                  {}},
        StateCase{"NoSticksButButtons",
                  [](JOYSTICK_INFO& j) {
                      j.num_sticks = 0;
                      j.stick[0].axis[0].d2 = 1;
                      j.button[2].b = 1;
                  },
                  {FIRST_BUTTON + 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace joystick_state_test
