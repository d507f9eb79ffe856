// The headless runner driven by a key script: the keys reach the input
// bytes and the hot keys act as in the program, ESC ends the run, a wait
// for a release goes on through the script's polls within the run's bound,
// bad scripts are refused before anything runs, and the same script gives
// the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/recording_header.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"

namespace headless_keys_test {
namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using Bytes = std::vector<uint8_t>;

// One byte, so it would wrap at 256. The runs whose counters are compared stay far below that,
// which lets a test tell five passes from six by this byte of the memory dump.
constexpr uint16_t FRAME_COUNTER = 0x0020;  // counted by the fixture's interrupt routine

// A file that cannot be opened reads as no bytes. Tests therefore assert the run's status or the
// file's size before they index the result, since indexing an empty vector is undefined.
Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test has its own ROM set on disk with the idle program in it. It runs the headless program
// through the shell and judges it from outside, by its exit status, its output and the files it
// leaves beside the ROMs.
class HeadlessKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
    }

    // Runs the runner in the fixture's folder (snapshots and screenshots land there).
    ProgramResult run(const std::string& script, const std::string& options) {
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the runner opens it. A named stream could still hold the last bytes in
        // its buffer.
        std::ofstream(roms.dir() / "keys.txt") << script;
        // The script is named relative to the folder the shell changes to, so the runner's
        // messages say keys.txt and not a temporary path. The comparisons of the whole output
        // below rest on this.
        return run_program("cd '" + roms.dir().string() + "' && " + TORVEX_HEADLESS + " -dir . --keys keys.txt " +
                           options);
    }

    ProgramResult run_without_keys(const std::string& options) {
        return run_program("cd '" + roms.dir().string() + "' && " + TORVEX_HEADLESS + " -dir . " + options);
    }

    Bytes file(const std::string& name) const { return read_bytes(roms.dir() / name); }
    bool exists(const std::string& name) const { return fs::exists(roms.dir() / name); }

    RomFixture roms;
};

// A script line holds its keys until the next line, and a poll number alone releases them. The
// keys are thus down at polls 3 and 4, with R and F5 added at poll 4.
TEST_F(HeadlessKeysTest, HeldKeysReachTheInputBytesAndTheHotKeysAct) {
    // Poll 4 saves a snapshot after R has reset the processor, with the
    // input bytes that poll 3 wrote.
    const ProgramResult r = run("3 1 3 4 LEFT RIGHT UP DOWN ALT CTRL T JOY_UP JOY_B2\n"
                                "4 1 3 4 LEFT RIGHT UP DOWN ALT CTRL T JOY_UP JOY_B2 R F5\n"
                                "5\n",
                                "--frames 8");
    ASSERT_EQ(r.status, 0) << r.output;
    const Bytes ram = file("rapido.ram"), reg = file("rapido.reg");
    // The sizes are asserted, not just expected, because the indexing below would read outside a
    // short file.
    ASSERT_EQ(ram.size(), 65536u);
    ASSERT_EQ(reg.size(), 36u);
    // A held key clears its bit. Bits 0, 1 and 3 make 0x0B, and 0xFF - 0x0B = 0xF4; the six keys
    // of the next byte give 0xFF - 0x3F = 0xC0, and bits 2 and 5 give 0xFF - 0x24 = 0xDB.
    EXPECT_EQ(ram[0x0010], 0xF4);  // keys 3, 4 and 1 (bits 0, 1, 3)
    EXPECT_EQ(ram[0x0011], 0xC0);  // the cursors, Alt and Ctrl
    EXPECT_EQ(ram[0x0012], 0xDB);  // joystick up and button 2 (bits 2, 5)
    EXPECT_EQ(ram[0x0016], 0xF0);  // the switch key in two polls
    // The register file keeps PC with its low byte first.
    EXPECT_EQ(reg[0], 0x00);       // PC from the reset vector, $8000
    EXPECT_EQ(reg[1], 0x80);
}

TEST_F(HeadlessKeysTest, EscEndsTheRunAtItsPoll) {
    ASSERT_EQ(run("5 ESC\n", "--frames 50 --dump-ram script.bin").status, 0);
    ASSERT_EQ(run_without_keys("--frames 5 --dump-ram five.bin").status, 0);
    ASSERT_EQ(run_without_keys("--frames 6 --dump-ram six.bin").status, 0);
    EXPECT_EQ(file("script.bin")[FRAME_COUNTER], file("five.bin")[FRAME_COUNTER]);
    // Without this check a counter that stood still would pass too. The sixth pass has to change
    // it for the equality above to show where ESC stopped the run.
    EXPECT_NE(file("six.bin")[FRAME_COUNTER], file("five.bin")[FRAME_COUNTER]);
}

TEST_F(HeadlessKeysTest, PauseWaitsThroughTheScriptUntilReleasedThenPausesOnce) {
    // P is held from poll 3 to poll 5; the poll that saw it ends at poll 6,
    // released, and pauses: no pass after pass 3 runs the processor.
    ASSERT_EQ(run("3 P\n6\n", "--frames 20 --dump-ram twenty.bin").status, 0);
    // The same script with twice the bound: a pause that ended by itself between polls 20 and 40
    // would show in the counter.
    ASSERT_EQ(run("3 P\n6\n", "--frames 40 --dump-ram forty.bin").status, 0);
    ASSERT_EQ(run_without_keys("--frames 3 --dump-ram three.bin").status, 0);
    EXPECT_EQ(file("twenty.bin")[FRAME_COUNTER], file("three.bin")[FRAME_COUNTER]);
    EXPECT_EQ(file("forty.bin")[FRAME_COUNTER], file("three.bin")[FRAME_COUNTER]);
    // Pressed again, it goes on.
    ASSERT_EQ(run("3 P\n6\n10 P\n11\n", "--frames 40 --dump-ram again.bin").status, 0);
    EXPECT_NE(file("again.bin")[FRAME_COUNTER], file("three.bin")[FRAME_COUNTER]);
}

struct WaitBoundCase {
    const char* name;
    const char* script;
    const char* frames;
    // True when the script's F5 has to be acted on, which leaves rapido.ram in the folder.
    bool reaches_the_snapshot;
};

class WaitBoundTest : public HeadlessKeysTest, public ::testing::WithParamInterface<WaitBoundCase> {};

// F5 at a poll tells whether the run got that far.
TEST_P(WaitBoundTest, RunEndsAsAtItsLastPassOnceTheWaitReachesTheBound) {
    const WaitBoundCase& c = GetParam();
    const ProgramResult r = run(c.script, std::string("--frames ") + c.frames + " --dump-ram end.bin");
    // Reaching the bound inside a wait is a normal end, so status 0 and the whole 64 KB dump are
    // required whether or not the snapshot was taken.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(file("end.bin").size(), 65536u);
    EXPECT_EQ(exists("rapido.ram"), c.reaches_the_snapshot);
}

// The bound counts polls, not passes. F5 at poll 20 is on the bound and still acts, even with the
// program paused. At poll 21 it would belong to pass 14, well under 20 passes, and yet it must be
// lost. In the last case the release is two thousand million polls away, so the wait itself has to
// stop at poll 20.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitBoundTest,
    // Pass 3 waits through polls 3 to 10: pass 13 is poll 20.
    ::testing::Values(WaitBoundCase{"PollAtTheBoundIsStillRun", "3 P\n10\n20 F5\n21\n", "20", true},
                      WaitBoundCase{"WaitedPollsCountTowardTheBound", "3 P\n10\n21 F5\n22\n", "20", false},
                      WaitBoundCase{"WaitIsCutAtTheBound", "3 P\n2000000000 F5\n2000000001\n", "20", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessKeysTest, EscInsideAWaitEndsTheRunAtThatPoll) {
    // The wait of pass 3 for the release of 2 sees ESC at poll 10; no later
    // pass runs, and F5 at poll 20 is never reached.
    ASSERT_EQ(run("3 ALT 2\n10 ALT 2 ESC\n20 F5\n21\n", "--frames 40 --dump-ram script.bin").status, 0);
    ASSERT_EQ(run_without_keys("--frames 3 --dump-ram three.bin").status, 0);
    // Polls 4 to 10 belong to the wait of pass 3, so the counter must be that of three passes, not
    // of ten.
    EXPECT_EQ(file("script.bin")[FRAME_COUNTER], file("three.bin")[FRAME_COUNTER]);
    EXPECT_FALSE(exists("rapido.ram"));
}

TEST_F(HeadlessKeysTest, WaitGoesThroughAMillionLinesOfTheScript) {
    std::string script;
    // P stays held from line to line, so a single wait has to step through them all. The lines
    // take 8888896 bytes (5888896 digits and three more characters a line), within the 16 MB
    // allowed for a script.
    for (int poll = 1; poll <= 1000000; ++poll) script += std::to_string(poll) + " P\n";
    // The first of these lines releases P and presses F5 at once, so the poll that ends the wait
    // must have its other keys acted on too.
    script += "1000001 F5\n1000002 ESC\n";
    // No --frames is given: the ESC of the last line is what ends this run.
    const ProgramResult r = run(script, "");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(exists("rapido.ram"));
}

// S writes torvex.pcx to the working folder at 240 by 280, unlike the PNG pictures of
// --screenshot-every, which are 320 by 240.
TEST_F(HeadlessKeysTest, ScreenshotKeyWritesTheProgramsScreenshot) {
    ASSERT_EQ(run("5 S\n6\n", "--frames 10").status, 0);
    const test_support::Picture shot = test_support::load_picture((roms.dir() / "torvex.pcx").string());
    ASSERT_TRUE(shot.loaded);
    EXPECT_EQ(shot.width, 240);
    EXPECT_EQ(shot.height, 280);
    EXPECT_EQ(shot.depth, 8);
}

TEST_F(HeadlessKeysTest, EveryNthDrawnFrameIsKeptAndTheSameScriptGivesTheSamePictures) {
    fs::create_directory(roms.dir() / "a");  // b is created by the runner
    const std::string script = "2 RIGHT\n7 F1\n8 DOWN T\n12\n";
    // The two runs differ just in the names of their folder and dump, so any difference in the
    // results would mean that a run depends on more than its script and options.
    ASSERT_EQ(run(script, "--frames 30 --screenshot-every 3 a --dump-ram a.bin").status, 0);
    ASSERT_EQ(run(script, "--frames 30 --screenshot-every 3 b --dump-ram b.bin").status, 0);
    // Frame skip 5 draws passes 5, then F1 at poll 7 draws every pass from 8 on: 24 frames.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(roms.dir() / "a")) names.push_back(entry.path().filename().string());
    // A directory is listed in no set order. The numbers are padded with zeros, so sorting by name
    // also sorts by frame and puts the first and last pictures at the ends.
    std::sort(names.begin(), names.end());
    // Pass 5 and the 23 passes from 8 to 30 are drawn, and one in three is kept: 24 / 3 = 8. The
    // names count drawn frames, so the last is 24 although the run has 30 passes.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names.front(), "frame-000003.png");
    EXPECT_EQ(names.back(), "frame-000024.png");
    for (const std::string& name : names) {
        // A picture that the second run did not write reads as no bytes and fails here as well.
        EXPECT_EQ(file("a/" + name), file("b/" + name)) << name;
        const test_support::Picture shot = test_support::load_picture((roms.dir() / "a" / name).string());
        EXPECT_EQ(shot.width, 320);
        EXPECT_EQ(shot.height, 240);
    }
    EXPECT_EQ(file("a.bin"), file("b.bin"));
}

struct BadScriptCase {
    const char* name;
    const char* script;
    const char* message;
};

class BadScriptTest : public HeadlessKeysTest, public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(BadScriptTest, IsRefusedNamingTheLineBeforeAnythingRuns) {
    const BadScriptCase& c = GetParam();
    const ProgramResult r = run(c.script, "--frames 5");
    EXPECT_EQ(r.status, 2);
    // Comparing the whole output also shows that the refusal came first, since reading the ROMs
    // prints a progress line, as the recordings test below expects.
    EXPECT_EQ(r.output, std::string("torvex-headless: keys.txt:") + c.message + "\n");
}

// A quoted name is cut after 40 characters: the alphabet's 26 and 14 more. Control characters are
// shown as escapes, judged by character and not by byte: C2 9B is a control and is escaped, while
// C3 91 is a letter and stays, though 91 alone would be in the control range. Some literals are
// split because a hexadecimal escape takes in all the digits after it, so "\x9B31" would be one
// escape.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    ::testing::Values(BadScriptCase{"UnknownKey", "1 LEFT\n# fine\n3 ALT SHIFT\n", "3: unknown key 'SHIFT'"},
                      BadScriptCase{"LowerCaseKey", "2 left\n", "1: unknown key 'left'"},
                      BadScriptCase{"PollOutOfOrder", "5 1\n3 2\n", "2: poll 3 does not come after poll 5"},
                      BadScriptCase{"SamePollTwice", "5 1\n5 2\n", "2: poll 5 does not come after poll 5"},
                      BadScriptCase{"PollZero", "0 1\n", "1: '0' is not a poll number (1 or more)"},
                      BadScriptCase{"NotANumber", "\n\nx2 1\n", "3: 'x2' is not a poll number (1 or more)"},
                      BadScriptCase{"PauseHeldForEver", "2 1\n9 P\n",
                                    "2: the last line holds P, which is acted on when released; release it on a "
                                    "line after"},
                      BadScriptCase{"LayerKeyHeldForEver", "2 ALT 2\n",
                                    "1: the last line holds ALT+2, which is acted on when released; release it on "
                                    "a line after"},
                      BadScriptCase{"LongKeyName", "1 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n",
                                    "1: unknown key 'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN...'"},
                      BadScriptCase{"ControlBytesInAKeyName", "1 \x1b[31mRED\n", "1: unknown key '\\x1B[31mRED'"},
                      BadScriptCase{"C1ControlInAKeyName", "1 \xC2\x9B" "31mRED\n", "1: unknown key '\\xC2\\x9B31mRED'"},
                      BadScriptCase{"LoneC1ByteInAKeyName", "1 \x9B" "31m\x85\n", "1: unknown key '\\x9B31m\\x85'"},
                      BadScriptCase{"AccentsInAKeyName", "1 A\xC3\x91O\n", "1: unknown key 'A\xC3\x91O'"},
                      BadScriptCase{"ControlByteInAPollNumber", "1\x1b 2\n",
                                    "1: '1\\x1B' is not a poll number (1 or more)"},
                      BadScriptCase{"LongPollNumberOutOfOrder",
                                    "5 1\n000000000000000000000000000000000000000000003 2\n",
                                    "2: poll 0000000000000000000000000000000000000000... does not come after poll 5"},
                      BadScriptCase{"ByteOrderMarkAfterTheStart", "1 1\n\xEF\xBB\xBF" "2 2\n",
                                    "2: '\xEF\xBB\xBF" "2' is not a poll number (1 or more)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoodScriptCase {
    const char* name;
    const char* script;
};

class GoodScriptTest : public HeadlessKeysTest, public ::testing::WithParamInterface<GoodScriptCase> {};

TEST_P(GoodScriptTest, IsRead) {
    // These scripts have no ESC, so --frames is what ends the run.
    const ProgramResult r = run(GetParam().script, "--frames 5");
    EXPECT_EQ(r.status, 0) << r.output;
}

// The counterparts of refused scripts. A byte order mark is skipped at the start of the file but
// is part of the poll number on a later line. ALT or 2 may stay held at the end on its own, as it
// is the pair that waits for a release.
INSTANTIATE_TEST_SUITE_P(Scripts, GoodScriptTest,
                         ::testing::Values(GoodScriptCase{"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF" "1 1\n3\n"},
                                           GoodScriptCase{"CarriageReturnsEndingTheLines", "1 1\r\n3 \r\n"},
                                           GoodScriptCase{"AltWithoutTwoOnTheLastLine", "2 ALT\n"},
                                           GoodScriptCase{"TwoWithoutAltOnTheLastLine", "2 2\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessKeysTest, ScriptOfTheLargestSizeIsRead) {
    constexpr std::size_t LARGEST = 16 * 1024 * 1024;
    std::string script = "5 ESC\n#";
    // Seven bytes are already there, so this adds 16777208 spaces to the comment, and the newline
    // brings the script to exactly 16777216 bytes.
    script.resize(LARGEST - 1, ' ');
    script += '\n';
    const ProgramResult r = run(script, "--frames 50");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(HeadlessKeysTest, LargerScriptIsRefusedBeforeAnythingRuns) {
    std::ofstream(roms.dir() / "large.txt") << "5 ESC\n";
    // Growing the file fills it with zero bytes, one byte past the limit. The message expected is
    // about the size, so the content must not be what gets it refused.
    fs::resize_file(roms.dir() / "large.txt", 16 * 1024 * 1024 + 1);
    const ProgramResult r =
        run_program("cd '" + roms.dir().string() + "' && " + TORVEX_HEADLESS + " -dir . --keys large.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output,
              "torvex-headless: large.txt: larger than 16 MB (16777216 bytes), the most a key script may be\n");
}

TEST_F(HeadlessKeysTest, MissingScriptIsRefused) {
    const ProgramResult r =
        run_program("cd '" + roms.dir().string() + "' && " + TORVEX_HEADLESS + " -dir . --keys missing.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "torvex-headless: missing.txt: cannot be read\n");
}

struct RomSetCase {
    const char* name;
    bool another_set;   // the header names another set than the fixture's
    bool header;        // false: a script written by hand
    std::string options;
    int status;
    std::string message;  // the whole message; OURS and THEIRS stand for the CRCs
};

class RecordingRomSetTest : public HeadlessKeysTest, public ::testing::WithParamInterface<RomSetCase> {};

TEST_P(RecordingRomSetTest, IsWarnedOfOrRefusedWhenAnotherSetWasRecorded) {
    const RomSetCase& c = GetParam();
    const uint32_t ours = test_support::rom_set_crc_of(roms.dir());
    // A mask that is not zero gives another CRC whatever ours is. This one changes the first and
    // last hexadecimal digits: 0x12345678 would become 0x92345679.
    const uint32_t theirs = c.another_set ? ours ^ 0x80000001 : ours;
    const ProgramResult r =
        run((c.header ? test_support::recording_header(theirs) : "") + "3 1\n5 ESC\n", c.options + " --dump-ram m.bin");
    EXPECT_EQ(r.status, c.status) << r.output;
    std::string message = c.message;
    // The CRCs are known only at run time, so the table holds words in their place. A message
    // without them, such as the empty one, stays as it is.
    if (const std::size_t at = message.find("THEIRS"); at != std::string::npos) {
        message.replace(at, 6, test_support::hexadecimal_crc(theirs));
    }
    if (const std::size_t at = message.find("OURS"); at != std::string::npos) {
        message.replace(at, 4, test_support::hexadecimal_crc(ours));
    }
    // The ROMs must be read before their CRC can be compared with the header's, so this line comes
    // out even when the recording is then refused.
    const std::string progress = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: " + std::string(18, '.') + "\n";
    EXPECT_EQ(r.output, progress + message);
    // A replay with a warning still runs to its end and dumps the memory; a refused one leaves no
    // dump.
    EXPECT_EQ(exists("m.bin"), c.status == 0);
}

// --strict turns the warning into a refusal with status 2. A script without a header names no ROM
// set, so there is nothing to compare and it runs even then.
INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingRomSetTest,
    ::testing::Values(
        RomSetCase{"AnotherSetIsWarnedOf", true, true, "", 0,
                   "torvex-headless: warning: keys.txt was recorded with another ROM set (CRC-32 THEIRS, not OURS); "
                   "the replay may differ\n"},
        RomSetCase{"AnotherSetIsRefusedUnderStrict", true, true, "--strict", 2,
                   "torvex-headless: keys.txt: recorded with another ROM set (CRC-32 THEIRS, not OURS)\n"},
        RomSetCase{"ThisSetRunsUnderStrict", false, true, "--strict", 0, ""},
        RomSetCase{"ScriptWrittenByHandRunsUnderStrict", false, false, "--strict", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessKeysTest, NoFrameBetweenShotsIsRefusedBeforeTheFolderIsMade) {
    const ProgramResult r = run_without_keys("--frames 5 --screenshot-every 0 shots");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage: torvex-headless"), std::string::npos) << r.output;
    // The runner makes a missing picture folder itself, so its absence shows that the option was
    // refused before that step.
    EXPECT_FALSE(exists("shots"));
}

}  // namespace
}  // namespace headless_keys_test
