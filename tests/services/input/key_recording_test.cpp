// The recording of a run's keys: a header naming the ROM set, a line only
// when the keys change, a file that reads back as the keys of every poll,
// a last line that holds the quit key whatever ended the run, and a file
// put in place only once complete, a failure told.
#include "services/input/key_recording.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "core/machine_state.hpp"
#include "services/formatted_text.hpp"
#include "services/input/keyboard_keys.hpp"
#include "services/input/keys.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"
#include "support/x_session.hpp"

namespace key_recording_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using test_support::formatted;
using test_support::PrintTo;

// Each test drives the recorder in the same order: start_recording on a path, record_keys for
// polls numbered from 1, sometimes record_end, then finish_recording. The result is judged either
// by the file's exact bytes or by reading it back through read_key_script and a ScriptCursor. The
// recorder, the ROM set's CRC and key_map are shared by the whole process, so the fixture sets the
// CRC before each test and resets the recorder and the map after it.
constexpr uint32_t ROM_SET_CRC = 0x0012ABCD;
// The second line spells ROM_SET_CRC as eight digits, leading zeros kept, so the two constants
// change together.
constexpr char HEADER[] = "# torvex recording\n# ROM set CRC-32 0012ABCD\n";
constexpr uint8_t SCAN_Q = 0x10;

// Sets scan codes only; alt, ctrl and the joysticks keep their defaults, so a held Alt has to come
// from with_alt.
HeldKeys holding(std::initializer_list<uint8_t> codes) {
    HeldKeys held;
    for (uint8_t code : codes) held.scan_codes.set(code);
    return held;
}

HeldKeys with_alt(HeldKeys held) {
    held.alt = true;
    return held;
}

// A button of each joystick.
HeldKeys with_buttons(HeldKeys held) {
    // Names count from 1 and indexes from 0: joystick 0 with FIRST_BUTTON + 2 is written JOY1_B3,
    // joystick 1 with FIRST_BUTTON is JOY2_B1.
    held.joysticks[0].set(FIRST_BUTTON + 2);
    held.joysticks[1].set(FIRST_BUTTON);
    return held;
}

// A run's polls from poll 1 on, a wait for P's release among them; the
// run ends at the quit key.
const std::vector<HeldKeys> RUN = {
    {},
    holding({SCAN_RIGHT}),
    holding({SCAN_RIGHT}),
    with_alt(holding({SCAN_RIGHT})),
    holding({SCAN_P}),
    holding({SCAN_P}),
    holding({SCAN_P}),
    {},
    with_buttons(holding({SCAN_F10})),
    holding({SCAN_ESC}),
};

// Binary mode keeps the bytes as written; a file that cannot be opened reads as an empty string.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string names_of(const HeldKeys& held) { return names_text(names_held(held)); }

class KeyRecordingTest : public ::testing::Test {
protected:
    void SetUp() override { set_rom_set_crc(ROM_SET_CRC); }
    void TearDown() override {
        // A failed ASSERT leaves its test early with the recording still open; this drops it
        // before the next test starts one.
        key_recording_reset();
        key_map_reset();
    }

    // Records the polls from poll 1 on and finishes; the file's text.
    std::string record(const std::vector<HeldKeys>& polls) {
        // EXPECT rather than ASSERT, because ASSERT can only return from a function without a
        // result.
        EXPECT_TRUE(start_recording(path(), messages.stream())) << messages.text();
        for (std::size_t i = 0; i < polls.size(); ++i) record_keys(static_cast<long>(i + 1), polls[i]);
        EXPECT_TRUE(finish_recording(messages.stream())) << messages.text();
        return read_text(path());
    }

    std::string path() const { return (folder.path() / "rec.keys").string(); }

    program_e2e::TempFolder folder;
    test_support::WrittenText messages;
};

TEST_F(KeyRecordingTest, WritesALineOnlyWhenTheKeysChangeBehindTheHeader) {
    // Poll 1 holds nothing and writes no line, since a recording starts from no keys. Polls 2 and
    // 3 share the line of 2, polls 5 to 7 that of 5, and poll 8 is a bare number because all keys
    // were let go. ESC at poll 10 already ends the run, so no further line follows it.
    EXPECT_EQ(record(RUN), std::string(HEADER) + "2 RIGHT\n4 RIGHT ALT\n5 P\n8\n9 F10 JOY1_B3 JOY2_B1\n10 ESC\n");
    EXPECT_EQ(messages.text(), "");
}

TEST_F(KeyRecordingTest, ReadsBackAsTheKeysOfEveryPollWithItsRomSet) {
    record(RUN);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(read_key_script(path(), script, error)) << error;
    EXPECT_EQ(script.rom_set_crc, ROM_SET_CRC);
    // The cursor takes the script over, so the CRC is checked before the move.
    ScriptCursor cursor(std::move(script));
    for (std::size_t i = 0; i < RUN.size(); ++i) {
        // Polls without a line are asked for too: poll 3 must still give RIGHT from the line of
        // poll 2.
        EXPECT_EQ(names_of(cursor.held_at(static_cast<long>(i + 1))), names_of(RUN[i])) << "poll " << i + 1;
    }
}

struct EndingCase {
    const char* name;
    std::vector<HeldKeys> polls;
    long ended_at;  // the poll record_end is given; 0 for none
    KeyChord quit;
    std::string last_lines;
};

class RecordingEndTest : public KeyRecordingTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RecordingEndTest, LastLineHoldsTheQuitKeyWhereTheRunEnded) {
    const EndingCase& c = GetParam();
    // Set before the recording starts, so that the chord is in force whenever the recorder looks
    // it up.
    key_map[index_of(MappedInput::Quit)] = c.quit;
    ASSERT_TRUE(start_recording(path(), messages.stream()));
    for (std::size_t i = 0; i < c.polls.size(); ++i) record_keys(static_cast<long>(i + 1), c.polls[i]);
    // Without record_end, finish_recording has to add the quit line itself, unless the last poll
    // already held the quit key.
    if (c.ended_at != 0) record_end(c.ended_at);
    ASSERT_TRUE(finish_recording(messages.stream())) << messages.text();
    EXPECT_EQ(read_text(path()), HEADER + c.last_lines);
    KeyScript script;
    std::string error;
    // The reader refuses a last line that would wait for ever, such as P alone, so this also shows
    // that the quit line closes the script.
    EXPECT_TRUE(read_key_script(path(), script, error)) << error;
}

const KeyChord ESC_ALONE{NO_SCAN_CODE, SCAN_ESC};

// The added line goes one past the last poll, not the last line: three polls of UP write only "1
// UP", yet the quit key lands at 4. With no polls at all it lands at 1.
INSTANTIATE_TEST_SUITE_P(
    Endings, RecordingEndTest,
    ::testing::Values(
        EndingCase{"QuitKeyOfTheLastPoll", {holding({SCAN_UP}), holding({SCAN_ESC, SCAN_P})}, 0, ESC_ALONE,
                   "1 UP\n2 ESC P\n"},
        EndingCase{"EndedAtThePollAfterTheLast", {holding({SCAN_UP}), holding({SCAN_UP})}, 3, ESC_ALONE,
                   "1 UP\n3 ESC\n"},
        EndingCase{"EndedInsideAWait", {holding({SCAN_P}), holding({SCAN_P})}, 3, ESC_ALONE, "1 P\n3 ESC\n"},
        EndingCase{"FatalStopWithKeysHeld", {{}, holding({SCAN_P})}, 0, ESC_ALONE, "2 P\n3 ESC\n"},
        EndingCase{"FatalStopAfterUnchangedPolls", {holding({SCAN_UP}), holding({SCAN_UP}), holding({SCAN_UP})}, 0,
                   ESC_ALONE, "1 UP\n4 ESC\n"},
        EndingCase{"FatalStopBeforeAnyPoll", {}, 0, ESC_ALONE, "1 ESC\n"},
        EndingCase{"QuitKeyOfTheKeyMap", {holding({SCAN_P})}, 2, {SCAN_CTRL, SCAN_Q}, "1 P\n2 CTRL Q\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyRecordingTest, FileIsInPlaceOnlyOnceFinished) {
    ASSERT_TRUE(start_recording(path(), messages.stream()));
    record_keys(1, holding({SCAN_ESC}));
    // The final name must stay free until the end, or a run cut short would leave a partial file
    // under it.
    EXPECT_FALSE(fs::exists(path()));
    ASSERT_TRUE(finish_recording(messages.stream()));
    EXPECT_TRUE(fs::exists(path()));
}

// The whole folder is checked, not just the path, so a working file under another name would be
// caught as well. Finishing with no recording under way counts as success and creates nothing.
TEST_F(KeyRecordingTest, DroppedRecordingLeavesNothingBehind) {
    ASSERT_TRUE(start_recording(path(), messages.stream()));
    record_keys(1, holding({SCAN_LEFT}));
    key_recording_reset();
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // Nothing more is recorded.
    EXPECT_TRUE(finish_recording(messages.stream()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(KeyRecordingTest, RecordingThatCannotBeMadeIsTold) {
    const std::string nowhere = (folder.path() / "no-such-folder" / "rec.keys").string();
    EXPECT_FALSE(start_recording(nowhere, messages.stream()));
    EXPECT_EQ(messages.text(), formatted(TEXT_RECORDING_NOT_WRITTEN, nowhere.c_str()));
}

TEST_F(KeyRecordingTest, RecordingThatCannotBeMadeIsNamedEscaped) {
    // Control bytes and bytes above ASCII come out as \x and two digits, while printable ones such
    // as [2J stay as they are. Printed raw, the sequence could clear the user's terminal.
    EXPECT_FALSE(start_recording("/nonexistent/\x1B[2J\xC2\x9B", messages.stream()));
    EXPECT_EQ(messages.text(), formatted(TEXT_RECORDING_NOT_WRITTEN, "/nonexistent/\\x1B[2J\\xC2\\x9B"));
}

// /dev/full takes the file as it opens and refuses its bytes.
TEST_F(KeyRecordingTest, RecordingWhoseBytesCannotBeWrittenIsToldAtTheEnd) {
    ASSERT_TRUE(start_recording("/dev/full", messages.stream()));
    record_keys(1, holding({SCAN_ESC}));
    // Opening succeeded, so the result of finish_recording is where the caller learns that the
    // bytes were lost.
    EXPECT_FALSE(finish_recording(messages.stream()));
    EXPECT_EQ(messages.text(), formatted(TEXT_RECORDING_NOT_WRITTEN, "/dev/full"));
}

}  // namespace
}  // namespace key_recording_test
