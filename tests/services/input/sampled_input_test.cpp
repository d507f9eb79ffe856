// The poll answered from one sample of the keys a poll: each look of a wait
// for a release is a poll of its own, the quit key or the front end's asking
// ends the run (inside a wait too), a recording of a run plays back as the
// same samples at the same polls, and a script to play back that cannot be
// used is told in the program's words.
#include "services/input/sampled_input.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/console_texts.hpp"
#include "machine/frame_loop.hpp"
#include "services/formatted_text.hpp"
#include "services/input/key_playback.hpp"
#include "services/input/key_recording.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"
#include "support/x_session.hpp"

namespace sampled_input_test {
namespace {

using namespace torvex;

using test_support::formatted;
using test_support::PrintTo;

HeldKeys holding(std::initializer_list<uint8_t> codes) {
    HeldKeys held;
    for (uint8_t code : codes) held.scan_codes.set(code);
    return held;
}

// The stand-in front end's run: the keys of poll N are keys[N - 1] (none
// past its end), and it asks the run to end from poll end_from on (never
// with 0).
struct StandInRun {
    std::vector<HeldKeys> keys;
    long end_from = 0;
};

// Each poll the samples were taken at, with their keys' names.
using Samples = std::vector<std::pair<long, std::string>>;

StandInRun stand_in;
Samples samples;
int moments = 0;

HeldKeys taken(long poll, const HeldKeys& held) {
    samples.emplace_back(poll, names_text(names_held(held)));
    return held;
}

HeldKeys stand_in_keys(long poll) {
    return taken(poll, poll <= static_cast<long>(stand_in.keys.size()) ? stand_in.keys[poll - 1] : HeldKeys{});
}

void let_a_moment_pass() { ++moments; }

// Asked before the sample of the next poll: the one after the last taken.
bool stand_in_asks() {
    const long next = samples.empty() ? 1 : samples.back().first + 1;
    return stand_in.end_from != 0 && next >= stand_in.end_from;
}

// A poll to its end: its looks until none awaits a release; whether the run
// goes on.
bool whole_poll() {
    PollStep step = poll_sampled_input();
    while (step == PollStep::AwaitingRelease) step = poll_sampled_input();
    return step == PollStep::Done;
}

// The same polls played back from a script, taken down as the stand-in's.
HeldKeys played_and_taken(long poll) { return taken(poll, played_keys(poll)); }

class SampledInputTest : public ::testing::Test {
protected:
    void SetUp() override { frame_loop_reset(); }
    void TearDown() override {
        key_recording_reset();
        start_playback();
        start_sampled_input({played_keys});
        frame_loop_reset();
    }

    // Polls with the stand-in until the run ends, at most MOST polls; how
    // many polls went on.
    static int run(StandInRun given, int most = 100) {
        stand_in = std::move(given);
        samples.clear();
        moments = 0;
        start_sampled_input({stand_in_keys, let_a_moment_pass, stand_in_asks});
        int going_on = 0;
        while (going_on < most && whole_poll()) ++going_on;
        return going_on;
    }
};

// The wait is carried from one call to the next: each call is one look.
TEST_F(SampledInputTest, AWaitIsLookedAtOneCallAtATime) {
    stand_in = {{{}, holding({SCAN_P}), holding({SCAN_P}), holding({SCAN_P})}};
    start_sampled_input({stand_in_keys, let_a_moment_pass, stand_in_asks});
    std::vector<PollStep> steps;
    std::vector<bool> awaiting;
    for (int call = 0; call < 6; ++call) {
        steps.push_back(poll_sampled_input());
        awaiting.push_back(sampled_input_awaits_release());
    }
    using enum PollStep;
    EXPECT_EQ(steps, (std::vector<PollStep>{Done, AwaitingRelease, AwaitingRelease, AwaitingRelease, Done, Done}));
    EXPECT_EQ(awaiting, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_TRUE(paused);
}

TEST_F(SampledInputTest, EachLookOfAWaitIsAPollWithASampleOfItsOwn) {
    // P from poll 2 to 4: the poll that sees it looks again at 3, 4 and 5,
    // letting a moment pass before each, and pauses at the release.
    EXPECT_EQ(run({{{}, holding({SCAN_P}), holding({SCAN_P}), holding({SCAN_P})}}, 3), 3);
    EXPECT_EQ(samples, (Samples{{1, ""}, {2, "P"}, {3, "P"}, {4, "P"}, {5, ""}, {6, ""}}));
    EXPECT_EQ(moments, 3);
    EXPECT_TRUE(paused);
}

TEST_F(SampledInputTest, QuitKeyEndsTheRunAtItsPoll) {
    EXPECT_EQ(run({{{}, holding({SCAN_LEFT}), holding({SCAN_ESC})}}), 2);
    EXPECT_EQ(samples, (Samples{{1, ""}, {2, "LEFT"}, {3, "ESC"}}));
}

TEST_F(SampledInputTest, QuitKeyInsideAWaitEndsTheRunThere) {
    EXPECT_EQ(run({{{}, holding({SCAN_P}), holding({SCAN_P, SCAN_ESC}), holding({SCAN_P})}}), 1);
    EXPECT_EQ(samples, (Samples{{1, ""}, {2, "P"}, {3, "ESC P"}}));
}

TEST_F(SampledInputTest, FrontEndAskingEndsTheRunBeforeThePollIsRead) {
    EXPECT_EQ(run({{holding({SCAN_UP})}, 3}), 2);
    EXPECT_EQ(samples, (Samples{{1, "UP"}, {2, ""}}));
}

TEST_F(SampledInputTest, FrontEndAskingEndsAWait) {
    // P held for ever: the wait of poll 2 looks at 3, then is asked to end.
    EXPECT_EQ(run({{{}, holding({SCAN_P}), holding({SCAN_P}), holding({SCAN_P}), holding({SCAN_P})}, 4}), 1);
    EXPECT_EQ(samples, (Samples{{1, ""}, {2, "P"}, {3, "P"}}));
}

struct ReplayCase {
    const char* name;
    StandInRun run;
};

class ReplayTest : public SampledInputTest, public ::testing::WithParamInterface<ReplayCase> {};

// The replay takes the run's samples at the run's polls; a run the front
// end ended has the quit key at the poll where it ended.
TEST_P(ReplayTest, RecordingPlaysBackTheSamplesOfEveryPoll) {
    const program_e2e::TempFolder folder;
    const std::string path = (folder.path() / "rec.keys").string();
    test_support::WrittenText messages;
    ASSERT_TRUE(start_recording(path, messages.stream()));
    run(GetParam().run);
    ASSERT_TRUE(finish_recording(messages.stream())) << messages.text();
    const Samples recorded = samples;
    const bool paused_at_the_end = paused;

    frame_loop_reset();
    ASSERT_TRUE(start_playback_file(path, messages.stream())) << messages.text();
    samples.clear();
    start_sampled_input({played_and_taken});
    while (whole_poll()) {
    }
    Samples expected = recorded;
    if (GetParam().run.end_from != 0) expected.emplace_back(recorded.back().first + 1, "ESC");
    EXPECT_EQ(samples, expected);
    EXPECT_EQ(paused, paused_at_the_end);
}

const std::vector<HeldKeys> PLAYED = {
    {}, holding({SCAN_RIGHT}), holding({SCAN_RIGHT, SCAN_P}), holding({SCAN_P}), holding({SCAN_P}), {}, {},
    holding({SCAN_DOWN, SCAN_F1}), holding({SCAN_P}),
};

std::vector<HeldKeys> played_then(HeldKeys last) {
    std::vector<HeldKeys> polls = PLAYED;
    polls.push_back(last);
    return polls;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ReplayTest,
    ::testing::Values(ReplayCase{"QuitKey", {played_then(holding({SCAN_ESC}))}},
                      ReplayCase{"QuitKeyInsideAWait", {played_then(holding({SCAN_P, SCAN_ESC}))}},
                      ReplayCase{"AskedAtAPoll", {PLAYED, 8}},
                      ReplayCase{"AskedInsideAWait", {played_then(holding({SCAN_P})), 11}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadPlaybackCase {
    const char* name;
    std::string script;
    std::string message;       // with PATH for the file's name
    std::uintmax_t grown = 0;  // the size the file is then given, when not 0
};

class BadPlaybackTest : public ::testing::TestWithParam<BadPlaybackCase> {};

TEST_P(BadPlaybackTest, IsToldInTheProgramsWords) {
    const program_e2e::TempFolder folder;
    const std::string path = (folder.path() / "rec.keys").string();
    std::ofstream(path, std::ios::binary) << GetParam().script;
    if (GetParam().grown != 0) std::filesystem::resize_file(path, GetParam().grown);
    test_support::WrittenText messages;
    EXPECT_FALSE(start_playback_file(path, messages.stream()));
    std::string expected = GetParam().message;
    expected.replace(expected.find("PATH"), 4, path);
    EXPECT_EQ(messages.text(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadPlaybackTest,
    ::testing::Values(
        BadPlaybackCase{"BadPoll", "1 UP\nx2 UP\n", formatted(TEXT_PLAYBACK_BAD_POLL, "PATH", 2L, "x2")},
        BadPlaybackCase{"PollNotAfter", "5 UP\n3\n", formatted(TEXT_PLAYBACK_POLL_NOT_AFTER, "PATH", 2L, "3", 5L)},
        BadPlaybackCase{"UnknownKey", "1 UP SHIFT\n", formatted(TEXT_PLAYBACK_UNKNOWN_KEY, "PATH", 1L, "SHIFT")},
        BadPlaybackCase{"LastLineWaits", "1 UP\n# end\n2 ALT 2\n",
                        formatted(TEXT_PLAYBACK_LAST_LINE_WAITS, "PATH", 3L, "ALT+2")},
        BadPlaybackCase{"TooLarge", "1 ESC\n", formatted(TEXT_PLAYBACK_TOO_LARGE, "PATH", LARGEST_KEY_SCRIPT),
                        LARGEST_KEY_SCRIPT + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaybackTest, MissingScriptIsTold) {
    test_support::WrittenText messages;
    EXPECT_FALSE(start_playback_file("/nonexistent/rec.keys", messages.stream()));
    EXPECT_EQ(messages.text(), formatted(TEXT_PLAYBACK_UNREADABLE, "/nonexistent/rec.keys"));
}

struct QuitCase {
    const char* name;
    HeldKeys keyboard;
    bool quits;
};

class KeyboardDuringPlaybackTest : public ::testing::TestWithParam<QuitCase> {
protected:
    void TearDown() override { key_map_reset(); }
};

constexpr uint8_t SCAN_Q = 0x10;

// Quit is Ctrl+Q: Esc still quits.
TEST_P(KeyboardDuringPlaybackTest, OnlyEscOrTheQuitKeyQuits) {
    key_map[index_of(MappedInput::Quit)] = {SCAN_CTRL, SCAN_Q};
    EXPECT_EQ(keyboard_quits(GetParam().keyboard), GetParam().quits);
}

HeldKeys ctrl_q() {
    HeldKeys held = holding({SCAN_Q});
    held.ctrl = true;
    return held;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardDuringPlaybackTest,
                         ::testing::Values(QuitCase{"Esc", holding({SCAN_ESC}), true},
                                           QuitCase{"QuitKey", ctrl_q(), true},
                                           QuitCase{"QuitKeyWithoutItsHeldKey", holding({SCAN_Q}), false},
                                           QuitCase{"OtherKeys", holding({SCAN_LEFT, SCAN_F5, SCAN_P}), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sampled_input_test
