// The headless runner's whole machine states: a run split in two through a
// saved state ends exactly as the run in one piece, and a state that is not
// this ROM set's, not whole, or not readable is refused before the run, for
// what is wrong with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"
#include "support/state_record_file.hpp"

namespace headless_state_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using test_support::read_bytes;
using test_support::seal_state;
using test_support::write_bytes;

// Two folders serve each test: the fixture's, with the ROM set to run, and a fresh temporary one
// for the states, dumps and pictures, so that a file found there was written by the test's own
// runs.
class HeadlessStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_busy_program(roms);
        roms.write();
        // A string that can be changed, because mkdtemp writes the name it chose over the six X's
        // in place.
        std::string pattern = (fs::temp_directory_path() / "torvex-states-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // With an error code remove_all reports a failure here instead of throwing, so a folder
        // that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The path in single quotes, for use in a shell command. Code that opens the file itself uses
    // folder / name, without the quotes.
    std::string out(const std::string& name) const {
        std::string quoted = (folder / name).string();
        quoted.insert(quoted.begin(), '\'');
        quoted.push_back('\'');
        return quoted;
    }

    // The ROM folder is a parameter because some tests also run the board test's set, whose states
    // do not belong to the fixture's.
    ProgramResult headless(const std::string& rom_dir, const std::string& options) const {
        return run_program(std::string(TORVEX_HEADLESS) + " -dir '" + rom_dir + "' " + options);
    }

    RomFixture roms;
    fs::path folder;
};

struct SplitRun {
    const char* name;
    bool board_test;
    // Passes run before the state is saved and after it is loaded; the run in one piece takes
    // their sum.
    long before, after;
};

class HeadlessSplitRunTest : public HeadlessStateTest, public ::testing::WithParamInterface<SplitRun> {};

TEST_P(HeadlessSplitRunTest, endsWithTheSameStateMemoryAndPictureAsTheRunInOnePiece) {
    const SplitRun& run = GetParam();
    const std::string rom_dir = run.board_test ? std::string(TORVEX_BOARDTEST_ROM_DIR) : roms.dir().string();
    // The three files compared at the end, asked for with the same options in both runs so that
    // just their names differ.
    const auto ends = [&](const std::string& name) {
        return " --save-state " + out(name + ".state") + " --dump-ram " + out(name + ".ram") + " --screenshot " +
               out(name + ".png");
    };
    const ProgramResult whole = headless(rom_dir, "--frames " + std::to_string(run.before + run.after) + ends("whole"));
    const ProgramResult first = headless(rom_dir, "--frames " + std::to_string(run.before) + " --save-state " + out("half.state"));
    // --frames counts from the loaded state, not from the machine's start. In the first case the
    // halves run 23 and 31 passes and the whole run 54.
    const ProgramResult second =
        headless(rom_dir, "--load-state " + out("half.state") + " --frames " + std::to_string(run.after) + ends("split"));
    ASSERT_EQ(whole.status, 0) << whole.output;
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* kind : {".state", ".ram", ".png"}) {
        const Bytes split = read_bytes(folder / (std::string("split") + kind));
        // Two empty files would compare equal, so the split run's file must first be shown to hold
        // something.
        EXPECT_FALSE(split.empty()) << kind;
        EXPECT_EQ(split, read_bytes(folder / (std::string("whole") + kind))) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessSplitRunTest,
                         ::testing::Values(SplitRun{"BusyFixture", false, 23, 31}, SplitRun{"BoardTest", true, 150, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessStateTest, aFatalStopStillWritesTheStateOfTheMomentItStopped) {
    // The IRQ routine reaches the illegal byte 0x01 on the fourth interrupt.
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
    // SetUp has already written the set, so it is written again for the changed routine to reach
    // the files that the runner reads.
    roms.write();
    // No --frames is given: the illegal byte ends this run, with status 1, where a refused state
    // gives 2.
    const ProgramResult r = headless(roms.dir().string(), "--save-state " + out("stop.state"));
    EXPECT_EQ(r.status, 1) << r.output;
    const Bytes state = read_bytes(folder / "stop.state");
    // Guards the reading of the eight-character mark below, which would run past the end of a
    // shorter file.
    ASSERT_GT(state.size(), 20u);
    EXPECT_EQ(std::string(state.begin(), state.begin() + 8), "TORVEXMS");
    // The state loads, and the machine goes on from past the offending byte.
    const ProgramResult again = headless(roms.dir().string(), "--load-state " + out("stop.state") + " --frames 1");
    // A state whose PC was still on the illegal byte would stop this run at once with status 1.
    EXPECT_EQ(again.status, 0) << again.output;
}

struct RefusedState {
    const char* name;
    // Damages the good state in FILE, or puts something else in its place. The second argument is
    // the path of a state saved with the board test's ROMs, for the case that needs another set.
    void (*spoil)(const fs::path& file, const std::string& board_test_state);
    std::string message;
    bool root_reads_it = false;  // root may read any file, whatever its permissions
};

// Each entry has to fail for its own reason. Where a header field is changed the state is sealed
// again, so its CRC-32 matches and the field itself is what gets refused.
const RefusedState REFUSED_STATES[] = {
    {"AnotherRomSet", [](const fs::path& f, const std::string& other) { fs::copy_file(other, f, fs::copy_options::overwrite_existing); },
     "saved with another ROM set"},
    {"Truncated",
     [](const fs::path& f, const std::string&) {
         Bytes b = read_bytes(f);
         b.resize(b.size() / 2);
         write_bytes(f, b);
     },
     "truncated: shorter than a saved state"},
    {"FlippedByte",
     [](const fs::path& f, const std::string&) {
         Bytes b = read_bytes(f);
         // One bit is changed and the state is not sealed again, so the CRC-32 no longer matches.
         b[40000] ^= 0x04;
         write_bytes(f, b);
     },
     "damaged: its CRC-32 or its values are wrong"},
    {"HigherVersion",
     [](const fs::path& f, const std::string&) {
         Bytes b = read_bytes(f);
         b[test_support::STATE_VERSION_AT] = 2;
         seal_state(b);
         write_bytes(f, b);
     },
     "saved by a newer version of the state format"},
    {"OneByteTooLong",
     [](const fs::path& f, const std::string&) {
         Bytes b = read_bytes(f);
         // The state before the added byte is left whole, so the extra length is all there is to
         // refuse.
         b.push_back(0);
         write_bytes(f, b);
     },
     "longer than a saved state"},
    {"HugeLengthField",
     [](const fs::path& f, const std::string&) {
         Bytes b = read_bytes(f);
         // The largest value of 32 bits, which a reader must not take as a size to read or
         // reserve.
         test_support::put_state_u32(b, test_support::STATE_LENGTH_AT, 0xFFFFFFFF);
         seal_state(b);
         write_bytes(f, b);
     },
     "damaged: its length field is not a saved state's length"},
    {"Empty", [](const fs::path& f, const std::string&) { write_bytes(f, {}); }, "empty: a file of no bytes"},
    {"WithoutReadPermission", [](const fs::path& f, const std::string&) { fs::permissions(f, fs::perms::none); },
     "cannot be read: permission denied", true},
    {"NotAState", [](const fs::path& f, const std::string&) { std::ofstream(f) << "1 F5\n2\n"; }, "not a saved state"},
    {"Missing", [](const fs::path& f, const std::string&) { fs::remove(f); }, "no such file, or not a regular file"},
    {"Folder",
     [](const fs::path& f, const std::string&) {
         // The file has to go first, as a folder cannot be made under a name that a file holds.
         fs::remove(f);
         fs::create_directory(f);
     },
     "no such file, or not a regular file"},
};

class HeadlessRefusedStateTest : public HeadlessStateTest, public ::testing::WithParamInterface<RefusedState> {};

TEST_P(HeadlessRefusedStateTest, isReportedWithWhatIsWrongAndNothingRunsOrIsWritten) {
    // Removing the permissions does not stop root from reading, so under root the state would load
    // and the case would fail for no fault of the runner.
    if (GetParam().root_reads_it && geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    const fs::path state = folder / "spoilt.state";
    ASSERT_EQ(headless(roms.dir().string(), "--frames 5 --save-state " + out("spoilt.state")).status, 0);
    ASSERT_EQ(headless(TORVEX_BOARDTEST_ROM_DIR, "--frames 5 --save-state " + out("board.state")).status, 0);
    // Comes after both states are saved, since it changes the first and may copy the second over
    // it.
    GetParam().spoil(state, (folder / "board.state").string());
    const ProgramResult r =
        headless(roms.dir().string(), "--load-state " + out("spoilt.state") + " --frames 5 --dump-ram " + out("end.ram"));
    EXPECT_EQ(r.status, 2);
    // Sought within the output, which may hold other lines. The newline at the end makes the
    // message match to its last character.
    EXPECT_NE(r.output.find("torvex-headless: " + state.string() + ": " + GetParam().message + "\n"), std::string::npos)
        << r.output;
    // The memory is dumped at the end of a run, so no dump means that the state was refused before
    // any pass.
    EXPECT_FALSE(fs::exists(folder / "end.ram"));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(States, HeadlessRefusedStateTest, ::testing::ValuesIn(REFUSED_STATES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace headless_state_test
