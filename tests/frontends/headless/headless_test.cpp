// The headless runner runs a ROM set as the program does, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/case_names.hpp"
#include "support/file_notes.hpp"
#include "support/picture.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"
#include "support/zip_writer.hpp"

namespace {

using test_support::PrintTo;

// Each expected output starts with this text. The runner then prints one dot per ROM file it has
// read, so the number of dots before a message shows how many files came before the failing one.
const std::string PROGRESS = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: ";

// Builds a shell command line. The folder is put in single quotes here, but the options go in as
// they are, so callers must quote paths of their own.
std::string headless(const RomFixture& roms, const std::string& options) {
    return std::string(TORVEX_HEADLESS) + " -dir '" + roms.dir().string() + "' " + options;
}

TEST(HeadlessTest, RunsTheRequestedPasses) {
    RomFixture roms;
    install_idle_program(roms);
    roms.write();
    const ProgramResult r = run_program(headless(roms, "--frames 50"));
    // The output is compared whole: eighteen dots, one for each file of the set, and a line end.
    // Any extra message from a clean run would fail the test.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, PROGRESS + std::string(18, '.') + "\n");
}

TEST(HeadlessTest, FatalStopEndsWithTheReportAndTheOffendingByte) {
    RomFixture roms;
    install_idle_program(roms);
    // The IRQ routine reaches the illegal byte 0x01 on the fourth interrupt:
    // INC $20 / LDA $20 / CMPA #3 / BNE +1 / (illegal) / RTI
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
    // The runner is a separate process that reads the set from disk, so changes to the images have
    // to be made before this call.
    roms.write();
    // Without --frames the run has no last pass, so it is the illegal byte that ends it. The
    // counter at $20 goes 0, 1, 2, 3 from its start at $FF. At 3 the BNE is no longer taken and
    // the byte at $820A is executed.
    const ProgramResult r = run_program(headless(roms, ""));
    EXPECT_EQ(r.status, 1);
    // Just the start is compared, because the report with the registers follows the dots.
    EXPECT_EQ(r.output.substr(0, PROGRESS.size() + 18), PROGRESS + std::string(18, '.'));
    EXPECT_NE(r.output.find("Op ilegal = 1\nA=    3 B="), std::string::npos) << r.output;
    // The PC in the report is already past the one-byte instruction: the illegal byte is at $820A,
    // the report says 820B.
    EXPECT_NE(r.output.find("PC=820B CC="), std::string::npos) << r.output;
}

// A way to damage the set and what the runner then prints after the progress text. The word FOLDER
// in the text stands for the fixture's folder, whose path is known only when the test runs.
struct StartUpFailure {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*prepare)(RomFixture&);
    std::string output_after_progress;
};

class HeadlessStartUpTest : public ::testing::TestWithParam<StartUpFailure> {};

TEST_P(HeadlessStartUpTest, EndsWithTheMessageAndStatusMinusOne) {
    RomFixture roms;
    // The damage comes before write(), so that the set on disk is already the damaged one when the
    // runner starts. No program is installed, since the load is expected to fail before any
    // instruction runs.
    GetParam().prepare(roms);
    roms.write();
    const ProgramResult r = run_program(headless(roms, "--frames 5"));
    // A process status keeps the low eight bits, so the -1 of the test's name arrives as 255.
    EXPECT_EQ(r.status, 255);
    std::string expected = PROGRESS + GetParam().output_after_progress;
    // Puts the real folder in place of the six letters of FOLDER, at its first occurrence. A text
    // without the word, as in ShortBankRom, is compared unchanged.
    if (const std::size_t folder = expected.find("FOLDER"); folder != std::string::npos) {
        expected.replace(folder, 6, roms.dir().string());
    }
    EXPECT_EQ(r.output, expected);
}

// The dots tell which file failed: six for T-1 to T-6 before the missing T-7, two before the short
// T-3. The names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, HeadlessStartUpTest,
    ::testing::Values(StartUpFailure{"MissingRom", [](RomFixture& r) { r.remove_file(7); },
                                     "......T-7.ROM\nNo se encontraron los ficheros de la ROM\nSe buscaron en la carpeta FOLDER\n"},
                      StartUpFailure{"ShortBankRom", [](RomFixture& r) { r.image(3).resize(100); },
                                     "..T-3.ROM: 100 bytes, se necesitan 65536\n"
                                     "Los ficheros de la ROM están incompletos.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compared letter by letter with the runner's output, so a new or changed option in its usage text
// has to be entered here too.
const std::string USAGE =
    "usage: torvex-headless [-dir DIR] [--frames N] [--screenshot FILE.pcx|FILE.png] [--dump-ram FILE]\n"
    "                       [--keys FILE] [--strict] [--screenshot-every N DIR]\n"
    "                       [--trace FILE] [--trace-from PASS]\n"
    "                       [--load-state FILE] [--save-state FILE] [--cdl FILE] [--cheats FILE]\n"
    "                       [--video FILE.mkv|FILE.webm]\n"
    "                       [--debug] [--debug-script FILE]\n"
    "       torvex-headless --verify SET\n";

// The reason is held without the "torvex-headless: " in front and the line end after it. The test
// adds both, and then the usage.
struct BadCommandLineCase {
    const char* name;
    std::string arguments;  // quoted for the shell
    std::string reason;
};

class HeadlessBadCommandLineTest : public ::testing::TestWithParam<BadCommandLineCase> {};

// Nothing is read or run: the reason and the usage are all the output.
TEST_P(HeadlessBadCommandLineTest, IsRefusedWithTheReasonAndTheUsage) {
    // The folder does not exist on purpose. Had the runner gone on to the ROM load, the progress
    // text would be in the output and the status would be 255, not 2.
    const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -dir /nonexistent " + GetParam().arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "torvex-headless: " + GetParam().reason + "\n" + USAGE);
}

// Hints appear for the one-dash spelling of a real option, but not for capitals or misspellings.
// Counts of passes may be 0 for --frames, while --trace-from and --screenshot-every begin at 1.
// The value of twenty nines does not fit in 64 bits either, so a parser that wraps around would be
// caught. In the terminal case the argument holds a real escape byte, and the expected text holds
// the four characters \x1B.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeadlessBadCommandLineTest,
    ::testing::Values(
        BadCommandLineCase{"MisspelledOption", "--frames 5 --screnshot t.png", "unknown option '--screnshot'"},
        BadCommandLineCase{"TheWindowsDebuggerOption", "-debug", "unknown option '-debug'; did you mean --debug?"},
        BadCommandLineCase{"TheWindowsDebuggerScriptOption", "-debug-script s.txt",
                           "unknown option '-debug-script'; did you mean --debug-script?"},
        BadCommandLineCase{"OptionWithOneDash", "-frames 5", "unknown option '-frames'; did you mean --frames?"},
        BadCommandLineCase{"OptionInCapitals", "--FRAMES 5", "unknown option '--FRAMES'"},
        BadCommandLineCase{"ArgumentThatIsNoOption", "--frames 5 roms", "unexpected argument 'roms'"},
        BadCommandLineCase{"OptionThatWouldActOnTheTerminal", "'--\x1B[2J'", "unknown option '--\\x1B[2J'"},
        BadCommandLineCase{"FrameCountThatIsNoNumber", "--frames abc",
                           "--frames: 'abc' is not a whole number from 0 to 2147483647"},
        BadCommandLineCase{"EmptyFrameCount", "--frames ''", "--frames: '' is not a whole number from 0 to 2147483647"},
        BadCommandLineCase{"NegativeFrameCount", "--frames -1",
                           "--frames: '-1' is not a whole number from 0 to 2147483647"},
        BadCommandLineCase{"FrameCountTooLarge", "--frames 99999999999999999999",
                           "--frames: '99999999999999999999' is not a whole number from 0 to 2147483647"},
        BadCommandLineCase{"FrameCountMissing", "--frames", "--frames needs a number"},
        BadCommandLineCase{"VerifyWithoutItsSet", "--verify", "--verify needs a folder or a .zip"},
        BadCommandLineCase{"TheProgramsVerifyOption", "-verify roms.zip",
                           "unknown option '-verify'; did you mean --verify?"},
        BadCommandLineCase{"FirstTracedPassZero", "--trace-from 0",
                           "--trace-from: '0' is not a whole number from 1 to 2147483647"},
        BadCommandLineCase{"ScreenshotMissing", "--screenshot", "--screenshot needs a file"},
        BadCommandLineCase{"ScreenshotOfNoPictureFormat", "--screenshot shot.bmp",
                           "--screenshot: 'shot.bmp' ends neither in .pcx nor in .png"},
        BadCommandLineCase{"ScreenshotNamedAfterAFormatOnly", "--screenshot png",
                           "--screenshot: 'png' ends neither in .pcx nor in .png"},
        BadCommandLineCase{"VideoOfNoVideoFormat", "--video run.avi",
                           "--video: 'run.avi' ends neither in .mkv nor in .webm"},
        BadCommandLineCase{"VideoMissing", "--video", "--video needs a file"},
        BadCommandLineCase{"TheProgramsVideoOption", "-video run.mkv",
                           "unknown option '-video'; did you mean --video?"},
        BadCommandLineCase{"NoFramesBetweenShots", "--screenshot-every 0 shots",
                           "--screenshot-every: '0' is not a whole number from 1 to 2147483647"},
        BadCommandLineCase{"ShotsWithoutTheirFolder", "--screenshot-every 5",
                           "--screenshot-every needs a folder after its number"},
        BadCommandLineCase{"DebuggerWithATraceWithoutItsFile", "--debug --trace", "--trace needs a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessTest, UnusableDirectoryEndsRightAfterTheProgressText) {
    // -DIR in capitals is accepted, unlike --FRAMES in the table above: the program's own
    // arguments are read without regard to case.
    const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -DIR /nonexistent/torvex --frames 5");
    EXPECT_EQ(r.status, 255);
    // No dot stands between the progress text and the message, because not one file was read.
    EXPECT_EQ(r.output, PROGRESS + "No se encontraron los ficheros de la ROM\nSe buscaron en la carpeta /nonexistent/torvex\n");
}


// The outputs of a run: a screenshot in both formats and the memory image.
class HeadlessOutputTest : public ::testing::Test {
protected:
    // The set is on disk before the test body starts. A test that changes the program afterwards
    // must call write() again, or the runner would still load the idle program.
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
    }

    // Outputs go into the ROM folder itself, so their names must not clash with those of the set's
    // files.
    std::string out(const std::string& name) const { return (roms.dir() / name).string(); }

    RomFixture roms;
};

TEST_F(HeadlessOutputTest, ScreenshotIsWrittenAsPcxAndPngWithTheSamePicture) {
    const ProgramResult pcx = run_program(headless(roms, "--frames 10 --screenshot '" + out("shot.pcx") + "'"));
    // The ending in capitals is deliberate: the format is chosen from the name without regard to
    // case, and the picture must still load as a PNG.
    const ProgramResult png = run_program(headless(roms, "--frames 10 --screenshot '" + out("shot.PNG") + "'"));
    ASSERT_EQ(pcx.status, 0) << pcx.output;
    ASSERT_EQ(png.status, 0) << png.output;
    const test_support::Picture a = test_support::load_picture(out("shot.pcx"));
    const test_support::Picture b = test_support::load_picture(out("shot.PNG"));
    ASSERT_TRUE(a.loaded && b.loaded);
    // With eight bits per pixel the pixels are palette indices, so the two files agree only if
    // both the indices and the palettes are equal.
    EXPECT_EQ(a.depth, 8);
    EXPECT_EQ(b.depth, 8);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 240);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.palette, b.palette);
    // The fixture's graphics are not blank: the picture shows more than one colour.
    EXPECT_NE(std::count(a.pixels.begin(), a.pixels.end(), a.pixels[0]), static_cast<long>(a.pixels.size()));
    // The palette RAM's colours are doubled five-bit values, 62 at most. 63 cannot come from
    // there, so this last entry is a fixed white outside the game's own colours.
    EXPECT_EQ(a.palette[255], (std::array<uint8_t, 3>{63, 63, 63}));
}

// The fixture's set as a .zip, its members in one folder in lower case,
// the last one declaring more than a ROM holds when TOO_LARGE.
std::string zipped_set(RomFixture& roms, bool too_large) {
    std::vector<test_support::ZipMember> members;
    // The files are numbered from 1, not 0. The lower-case names differ from the T-1.ROM form in
    // the runner's messages, so finding the members must not depend on case or on the folder
    // inside the archive.
    for (int number = 1; number <= 18; ++number) {
        members.push_back({"set/t-" + std::to_string(number) + ".rom", roms.image(number)});
    }
    // 1 << 20 is 1048576 bytes, sixteen times the 65536 a ROM may hold. The seventeen members
    // before it stay good, so the load gets as far as the last one.
    if (too_large) members.back().bytes.assign(1 << 20, 0);
    // The mixed-case ending checks that a .zip is recognised in any case.
    const std::string path = (roms.dir() / "Set.Zip").string();
    // An empty path tells the caller that the archive could not be written. Both tests assert on
    // it before they start the runner.
    return test_support::write_zip(path, members) ? path : "";
}

TEST_F(HeadlessOutputTest, ZippedSetRunsToTheSamePictureAsItsFolder) {
    const std::string archive = zipped_set(roms, false);
    ASSERT_FALSE(archive.empty());
    const ProgramResult folder = run_program(headless(roms, "--frames 10 --screenshot '" + out("folder.png") + "'"));
    const ProgramResult zip = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + archive +
                                          "' --frames 10 --screenshot '" + out("zip.png") + "'");
    ASSERT_EQ(folder.status, 0) << folder.output;
    ASSERT_EQ(zip.status, 0) << zip.output;
    // Equal output means the same eighteen dots and nothing that mentions the archive.
    EXPECT_EQ(zip.output, folder.output);
    const test_support::Picture a = test_support::load_picture(out("folder.png"));
    const test_support::Picture b = test_support::load_picture(out("zip.png"));
    ASSERT_TRUE(a.loaded && b.loaded);
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST_F(HeadlessOutputTest, ZippedMemberTooLargeIsNamedWithItsSize) {
    const std::string archive = zipped_set(roms, true);
    ASSERT_FALSE(archive.empty());
    const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + archive + "' --frames 5");
    EXPECT_EQ(r.status, 255);
    // Seventeen dots for T-1 to T-17, then the member under the set's own name, not the lower-case
    // one in the archive. The size shown is the real one, 1 << 20.
    EXPECT_EQ(r.output, PROGRESS + std::string(17, '.') +
                            "T-18.ROM: 1048576 bytes, el máximo es 65536\n"
                            "El .zip contiene un fichero de la ROM dañado\n");
}

TEST_F(HeadlessOutputTest, DumpedMemoryHoldsThePaletteTheScreenshotShows) {
    // At reset the program first stores every palette RAM address at itself:
    // LDX #$0C00 / TFR X,D / STD ,X++ / CMPX #$0D00 / BNE -9 / JMP $8000
    roms.program(0x8300, {0x8E, 0x0C, 0x00, 0x1F, 0x10, 0xED, 0x81, 0x8C, 0x0D, 0x00, 0x26, 0xF7, 0x7E, 0x80, 0x00});
    // Points the reset vector, high byte first, at the routine at $8300, so the palette is filled
    // before the jump to the idle program at $8000.
    roms.program(0xFFFE, {0x83, 0x00});
    // SetUp has already written the set without this routine, so it is written a second time.
    roms.write();
    const ProgramResult r = run_program(
        headless(roms, "--frames 5 --screenshot '" + out("shot.png") + "' --dump-ram '" + out("memory.bin") + "'"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream dump(out("memory.bin"), std::ios::binary);
    const std::vector<uint8_t> memory((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    // The dump covers the whole 16-bit address space, which is why the addresses below index it
    // directly and why ROM at $8300 can be checked as well as RAM.
    ASSERT_EQ(memory.size(), 65536u);
    // STD stores the high byte first, so the word $0C10 at address $0C10 gives $0C there and $10
    // at $0C11.
    EXPECT_EQ(memory[0x0C10], 0x0C);
    EXPECT_EQ(memory[0x0C11], 0x10);
    EXPECT_EQ(memory[0x8300], 0x8E);
    const test_support::Picture shot = test_support::load_picture(out("shot.png"));
    ASSERT_TRUE(shot.loaded);
    for (int n = 0; n < 128; ++n) {
        // The palette takes the low byte first, the other way round from the CPU's STD. For n = 8
        // the bytes $0C, $10 make $100C. Its three five-bit fields, from the lowest, are 12, 0 and
        // 4, and doubling them gives the guns 24, 0 and 8.
        const uint16_t word = memory[0x0C00 + 2 * n] | memory[0x0C01 + 2 * n] << 8;
        const std::array<uint8_t, 3> guns{static_cast<uint8_t>(2 * (word & 31)), static_cast<uint8_t>(2 * (word >> 5 & 31)),
                                          static_cast<uint8_t>(2 * (word >> 10 & 31))};
        EXPECT_EQ(shot.palette[n], guns) << n;
    }
}

TEST_F(HeadlessOutputTest, FatalStopStillWritesThePicture) {
    // INC $20 / LDA $20 / CMPA #3 / BNE +1 / (illegal) / RTI
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
    roms.write();
    // There is no --frames, so the illegal byte ends the run. The status stays 1, that of the
    // fatal stop, though the picture was written.
    const ProgramResult r = run_program(headless(roms, "--screenshot '" + out("stop.pcx") + "'"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(test_support::load_picture(out("stop.pcx")).loaded);
}

TEST_F(HeadlessOutputTest, UnwritableOutputIsReportedWithStatusThree) {
    // The folder "missing" is not created, so none of the three files can be opened. These options
    // do not make parent folders, unlike --screenshot-every, which makes its own.
    for (const std::string& option : {"--screenshot '" + out("missing/shot.png") + "'", "--dump-ram '" + out("missing/m.bin") + "'",
                                      "--video '" + out("missing/run.mkv") + "'"}) {
        const ProgramResult r = run_program(headless(roms, "--frames 2 " + option));
        EXPECT_EQ(r.status, 3) << option;
        EXPECT_NE(r.output.find("torvex-headless: cannot write " + out("missing/")), std::string::npos) << r.output;
    }
}

// The program's own arguments are read as the program reads them.
TEST(HeadlessTest, BadScaleEndsWithTheProgramsMessageBeforeAnyFileIsRead) {
    // One value above the range, one below it, one that is no number and one left out. Capitals
    // and a second dash are accepted here, so it is the value that is refused.
    for (const char* scale : {"-scale 9", "-SCALE 0", "--scale x", "-scale"}) {
        const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -dir /nonexistent --frames 3 " + scale);
        EXPECT_EQ(r.status, 255) << scale;
        // The output holds no progress text, which shows that the check comes before the ROM load.
        EXPECT_EQ(r.output,
                  "La escala de la ventana (-scale) tiene que ser un número entero del 1 al 4; por ejemplo: -scale 2\n")
            << scale;
    }
}

// Nothing is made until every argument and the script have been checked.
TEST_F(HeadlessOutputTest, ShotsFolderIsMadeOnlyForARunThatStarts) {
    const std::string bad_script = out("bad-keys.txt");
    std::ofstream(bad_script) << "10 NO_SUCH_KEY\n";
    // Each of the three is refused by a different check: the key script's contents, the program's
    // own -scale and the runner's --frames. The strings are spelled out as std::string because the
    // elements of the list must share one type.
    for (const std::string& rest : {std::string("--keys '") + bad_script + "'", std::string("-scale 7"),
                                    std::string("--frames x")}) {
        const ProgramResult r = run_program(headless(roms, "--screenshot-every 2 '" + out("shots") + "' " + rest));
        // The three refusals do not share a status (a bad -scale gives 255, a bad --frames 2), so
        // it is just required not to be 0.
        EXPECT_NE(r.status, 0) << rest;
        EXPECT_FALSE(std::filesystem::exists(out("shots"))) << rest;
    }
    // Neither "shots" nor "deep" exists yet, so both levels have to be made.
    const ProgramResult r = run_program(headless(roms, "--frames 10 --screenshot-every 2 '" + out("shots/deep") + "'"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Files are named after the pass, in six digits. With a shot every 2 passes the first is
    // frame-000002.
    EXPECT_TRUE(std::filesystem::exists(out("shots/deep/frame-000002.png")));
}

// The runner under a limit of no bytes for any file it writes: each write
// fails, and the signal the limit sends (SIGXFSZ, whose default ends the
// process) is the runner's to ignore.
std::string with_no_file_size(const std::string& command) {
    // The limit is set in the shell and passes to the runner, and exec puts the runner in the
    // shell's place, so the status is its own. The command stands inside double quotes: it may
    // hold single-quoted paths, but no double quotes, dollar signs or backquotes.
    return "sh -c \"ulimit -f 0; exec " + command + "\"";
}

// A file that cannot be opened reads as an empty string, so compare with text that is not empty to
// prove that it is there.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Goes on one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct FailedOutputCase {
    const char* name;
    std::string options;  // OUT stands for the output's path
    std::string output;   // the file named OUT, relative to the ROM folder
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class HeadlessFailedOutputTest : public HeadlessOutputTest, public ::testing::WithParamInterface<FailedOutputCase> {};

// An output that cannot be written whole is reported once, the run ends with
// status 3, a file of that name from before stays as it was, and no
// temporary file is left beside it.
TEST_P(HeadlessFailedOutputTest, IsReportedOnceWithStatusThreeAndTheOldFileStays) {
    const FailedOutputCase& c = GetParam();
    const std::string path = out(c.output);
    // Needed for the shots case, whose old file lies in a subfolder. For the other cases the
    // parent is the ROM folder, which exists, and the call does nothing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the runner starts.
    std::ofstream(path) << "the old file";
    std::string options = c.options;
    // The option gets the part of the path before the first slash: "shots/frame-000002.png" gives
    // "shots", the folder --screenshot-every wants, and "shot.pcx" stays whole. Each case must
    // contain OUT, or replace throws.
    options.replace(options.find("OUT"), 3, "'" + out(c.output.substr(0, c.output.find('/'))) + "'");
    const ProgramResult r = run_program(with_no_file_size(headless(roms, options)));
    EXPECT_EQ(r.status, 3) << r.output;
    // With a shot at every pass many writes may fail in one run, and still one message is
    // expected.
    EXPECT_EQ(count_of(r.output, "torvex-headless: cannot write"), 1u) << r.output;
    EXPECT_EQ(contents(path), "the old file");
    const std::filesystem::path old_file(path);
    for (const auto& entry : std::filesystem::directory_iterator(old_file.parent_path())) {
        // A temporary file is recognised by the old name plus a dot, such as "shot.pcx." and more.
        // The old file itself does not match.
        EXPECT_FALSE(entry.path().filename().string().starts_with(old_file.filename().string() + "."))
            << entry.path() << " is left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HeadlessFailedOutputTest,
    ::testing::Values(FailedOutputCase{"Screenshot", "--frames 10 --screenshot OUT", "shot.pcx"},
                      FailedOutputCase{"Memory", "--frames 10 --dump-ram OUT", "memory.bin"},
                      FailedOutputCase{"MachineState", "--frames 10 --save-state OUT", "machine.state"},
                      FailedOutputCase{"Video", "--frames 30 --video OUT", "run.mkv"},
                      FailedOutputCase{"EveryDrawnFrame", "--frames 100 --screenshot-every 1 OUT", "shots/frame-000002.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessOutputTest, PictureIntoAFullDeviceIsReportedWithStatusThree) {
    // /dev/full can be opened but refuses each write for lack of space, so the failure comes while
    // writing, not when the file is opened.
    std::filesystem::create_symlink("/dev/full", out("full.png"));
    const ProgramResult r = run_program(headless(roms, "--frames 5 --screenshot '" + out("full.png") + "'"));
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_EQ(count_of(r.output, "torvex-headless: cannot write"), 1u) << r.output;
    // The link must survive: a runner that renamed a temporary file over it, or deleted it after
    // the failure, would fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(out("full.png")));
}

TEST_F(HeadlessOutputTest, ShotsFolderThatCannotBeMadeEndsWithStatusThreeBeforeTheRun) {
    // A plain file where a folder is needed makes creating "a-file/shots" fail, whatever rights
    // the user has.
    std::ofstream(out("a-file")) << "x";
    const ProgramResult r = run_program(headless(roms, "--frames 5 --screenshot-every 1 '" + out("a-file/shots") + "'"));
    EXPECT_EQ(r.status, 3);
    // The whole output is this one line, without the progress text, so the folder is made before
    // the ROMs are read.
    EXPECT_EQ(r.output, "torvex-headless: cannot write " + out("a-file/shots") + "\n");
}

// A run of no fixed length, stopped by a signal once its first poll saved a
// snapshot: while running, and while its poll waits through the script for
// P's release (until a poll it would take a long while to reach).
struct SignalCase {
    const char* name;
    std::string script;
};

class HeadlessSignalTest : public HeadlessOutputTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(HeadlessSignalTest, EndsTheRunWithItsOutputsAndTheSignalsStatus) {
    std::ofstream(out("keys.txt")) << GetParam().script;
    program_e2e::ChildProcess runner;
    // The runner works inside the ROM folder, so the relative names all lead there. exec replaces
    // the shell, so the signal below reaches the runner itself.
    ASSERT_TRUE(runner.start({"/bin/sh", "-c", std::string("exec ") + TORVEX_HEADLESS + " -dir . --keys keys.txt --dump-ram end.bin"},
                             "", roms.dir(), roms.dir() / "output.txt"));
    // The F5 of pass 1 makes this snapshot. Waiting for it ensures that the signal arrives in a
    // run already under way, not during start-up.
    ASSERT_TRUE(program_e2e::poll_until(std::chrono::seconds(10), std::chrono::milliseconds(10),
                                        [&] { return std::filesystem::exists(out("rapido.ram")); }));
    ASSERT_TRUE(runner.signal(SIGTERM));
    const program_e2e::ProcessEnd end = runner.wait_for_exit(std::chrono::seconds(5));
    ASSERT_TRUE(end.exited) << "the run did not end after the signal";
    // The runner exits by itself with 128 + 15 = 143, the status a shell would show for a process
    // ended by SIGTERM. The assertion before this one tells the two apart.
    EXPECT_EQ(end.status, 128 + SIGTERM) << end.output;
    EXPECT_EQ(std::filesystem::file_size(out("end.bin")), 65536u);
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest,
                         ::testing::Values(SignalCase{"Running", "1 F5\n2\n"},
                                           SignalCase{"WaitingForARelease", "1 F5\n2 P\n2000000000\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal as the ROM load begins waits until the run can end: after its
// first pass, with its outputs.
TEST_F(HeadlessOutputTest, SignalDuringTheStartUpEndsTheRunAfterItsFirstPassWithItsOutputs) {
    // The watch has to be set before the runner starts, or the opening of the first ROM could pass
    // unseen and the wait below would time out.
    const test_support::FileNotes notes(roms.dir());
    program_e2e::ChildProcess runner;
    ASSERT_TRUE(runner.start({"/bin/sh", "-c", std::string("exec ") + TORVEX_HEADLESS + " -dir . --dump-ram end.bin"}, "",
                             roms.dir(), roms.dir() / "output.txt"));
    ASSERT_TRUE(notes.wait_for(IN_OPEN, "T-1.ROM", std::chrono::seconds(10)));
    ASSERT_TRUE(runner.signal(SIGTERM));
    const program_e2e::ProcessEnd end = runner.wait_for_exit(std::chrono::seconds(5));
    ASSERT_TRUE(end.exited) << "the run did not end by itself";
    EXPECT_EQ(end.status, 128 + SIGTERM) << end.output;
    // A full dump shows that the early signal did not cut the outputs short.
    EXPECT_EQ(std::filesystem::file_size(out("end.bin")), 65536u);
}

struct ShownPathCase {
    const char* name;
    std::string options;  // quoted for the shell
    int status;
    std::string message;
};

class HeadlessShownPathTest : public HeadlessOutputTest, public ::testing::WithParamInterface<ShownPathCase> {};

// Bytes that would act on the terminal are shown as \xHH; UTF-8 text stays
// readable.
TEST_P(HeadlessShownPathTest, NamesThePathWithNothingThatActsOnTheTerminal) {
    const ShownPathCase& c = GetParam();
    // With an empty standard input, a debugger that asked for commands would meet the end of input
    // and not wait for the terminal.
    const ProgramResult r = run_program(headless(roms, "--frames 1 " + c.options + " < /dev/null"));
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // Searches the whole output, not just the message, for a raw escape, delete or 0x9B byte.
    EXPECT_EQ(r.output.find_first_of("\x1B\x7F\x9B"), std::string::npos) << r.output;
}

// Paths to write give status 3, files to read status 2. The bytes C2 9B are valid UTF-8 but encode
// a control character, so both are escaped, while the C3 B1 of an accented letter stays. The split
// literal keeps "31" from being read as more hex digits of \x9B. The last message ends at the
// colon, since the reason after it is not checked.
INSTANTIATE_TEST_SUITE_P(
    Paths, HeadlessShownPathTest,
    ::testing::Values(
        ShownPathCase{"StateWithAnEscape", "--save-state '/nonexistent/\x1B[31mRED'", 3,
                      "torvex-headless: cannot write /nonexistent/\\x1B[31mRED\n"},
        ShownPathCase{"ScreenshotWithAC1Control", "--screenshot '/nonexistent/a\xC2\x9B" "31m.png'", 3,
                      "torvex-headless: cannot write /nonexistent/a\\xC2\\x9B31m.png\n"},
        ShownPathCase{"MemoryWithAnAccentAndALoneByte", "--dump-ram '/nonexistent/a\xC3\xB1o/\x9B\x7F'", 3,
                      "torvex-headless: cannot write /nonexistent/a\xC3\xB1o/\\x9B\\x7F\n"},
        ShownPathCase{"Trace", "--trace '/nonexistent/\x1B'", 3, "torvex-headless: cannot write /nonexistent/\\x1B\n"},
        ShownPathCase{"KeyScript", "--keys '/nonexistent/\x1B[2J'", 2,
                      "torvex-headless: /nonexistent/\\x1B[2J: cannot be read\n"},
        ShownPathCase{"DebuggerScript", "--debug-script '/nonexistent/\x1B[2J'", 2,
                      "torvex-headless: /nonexistent/\\x1B[2J: cannot be read\n"},
        ShownPathCase{"StateToLoad", "--load-state '/nonexistent/\x1B[2J'", 2,
                      "torvex-headless: /nonexistent/\\x1B[2J: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
