// The program itself, run on the board-test ROM set in a window of a private
// X server and driven by its keys: what it prints, the files its hot keys
// write and read, what the keys do to the running machine, and keys of a
// settings file. The start-up failures, the help and the version run
// without any display.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/console_texts.hpp"
#include "common/version.hpp"
#include "frontends/window/program_texts.hpp"
#include "frontends/window/window_files.hpp"
#include "services/formatted_text.hpp"
#include "support/boardtest_symbols.hpp"
#include "support/case_names.hpp"
#include "support/picture.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"

namespace program_e2e {

using namespace torvex;

namespace {

using namespace std::chrono_literals;
using test_support::formatted;
using test_support::PrintTo;

// One byte for each address of a 16-bit space, so an address from the symbol file is also the
// index into the memory image. A save that failed or is cut short has another size, which is why
// the tests check the size before they index.
constexpr std::size_t MEMORY_FILE_BYTES = 65536;
// The first two bytes hold the address at which the program goes on, low byte first.
constexpr std::size_t REGISTER_FILE_BYTES = 36;
// Long enough for a machine that runs slowly, as one under load does.
constexpr milliseconds FRAMES_TIMEOUT{10000};

// Free RAM of the board-test program: its stack grows down from $1000 and
// its video areas start at $2000.
constexpr uint16_t UNUSED_RAM = 0x1800;
// An arbitrary value whose one duty is to differ from what the board-test program leaves at
// UNUSED_RAM; the test that plants it checks this first.
constexpr uint8_t MARKER = 0xA5;

// The board's first control byte, active low, and its button 1 (Alt).
constexpr std::size_t CONTROL_BYTE_1 = 0x0011;
// Active low: with the button held, 0xEF & 0x10 gives 0; with it released, 0xFF & 0x10 gives 0x10.
constexpr uint8_t BUTTON_1_BIT = 0x10;


// The address of a label of the board-test program.
uint16_t symbol(const std::string& name) {
    // The symbol file is read once, at the first call, and the map then serves the later lookups
    // of the whole test process.
    static const std::map<std::string, uint16_t> symbols = test_support::read_boardtest_symbols();
    const auto found = symbols.find(name);
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The unknown name fails the test here, and the 0 returned below keeps end()
    // from being dereferenced while the test goes on.
    EXPECT_NE(found, symbols.end()) << name << " is not in " << TORVEX_BOARDTEST_SYMBOLS;
    return found == symbols.end() ? 0 : found->second;
}

// A file that cannot be opened gives an empty vector, not an error, so callers tell a missing file
// from a complete one by its size.
std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream closes as the function returns, so the bytes are out of
// its buffer before a test taps the key that makes the program read them.
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// For words in the machine's memory, high byte first: 0x12, 0x34 gives 0x1234. The index is not
// checked, so the caller must know that at + 1 lies inside the vector.
uint16_t big_endian_word(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// For words in the register file, low byte first: 0x34, 0x12 gives 0x1234. As with the big-endian
// one, the caller answers for the range.
uint16_t little_endian_word(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Makes the parent folders first, since opening a stream does not create them. The temporary
// stream is destroyed at the end of its statement, so the text is in the file by the time the path
// is returned and handed to the program.
std::filesystem::path write_text(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// GoogleTest builds a new fixture object for each test, so each has an XSession of its own. The
// usual course is to start the program, act with keys, read the machine's state out of the files
// the quick save writes, and end the program before comparing.
class ProgramWindowTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test taps keys at a server
    // that is not there.
    void SetUp() override { ASSERT_TRUE(x.server_ready()) << "Xvfb did not start"; }

    std::filesystem::path work(const std::string& name) const { return x.work_folder() / name; }

    bool start_board_test() { return x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR}); }

    // Taps the quick save's key and returns the memory file it wrote; empty
    // if none came.
    std::vector<uint8_t> quick_save(const std::string& key = "F5") {
        // The stamp has to be taken before the key is tapped. Taken afterwards, it could already
        // be that of the new file, and the wait would then run out although the save had been
        // made.
        const FileStamp before = stamp_of(work("rapido.ram"));
        if (!x.tap(key) || !wait_for_new_file(work("rapido.ram"), before)) return {};
        return read_bytes(work("rapido.ram"));
    }

    // The same with another key held meanwhile.
    std::vector<uint8_t> quick_save_holding(const std::string& held, const std::string& key) {
        // The other key goes down before the save's key and comes up after the file has arrived,
        // so it is held across the whole save. It is released even when no file came. If the
        // release itself fails the result is empty, so the caller's size check fails instead of a
        // stuck key passing into the next save.
        if (!x.press(held)) return {};
        std::vector<uint8_t> memory = quick_save(key);
        return x.release(held) ? memory : std::vector<uint8_t>{};
    }

    // Uses non-fatal checks, so that a bad ending is reported and the caller still goes on to its
    // own comparisons. Tests tend to call this before their assertions on collected data, because
    // a fatal assertion would leave the test with the program still running.
    void quit_with_esc() {
        EXPECT_TRUE(x.tap("Escape"));
        const ProcessEnd end = x.wait_for_exit();
        EXPECT_TRUE(end.exited) << "the program did not end after Esc";
        EXPECT_EQ(end.status, 0) << end.output;
    }

    XSession x;
};

TEST_F(ProgramWindowTest, EscPrintsTheFarewellAfterTheBannerAndTheDots) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.tap("Escape"));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end after Esc";
    EXPECT_EQ(end.status, 0);
    // The whole output is compared, so an extra line anywhere fails the test as surely as a
    // missing one.
    EXPECT_EQ(end.output, start_up_text() + farewell_text());
}

TEST_F(ProgramWindowTest, CloseButtonEndsTheProgramJustAsEscDoes) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    // Asks the window to close, as its close button does, instead of destroying it; the
    // lost-display tests cover the latter, which ends with another status and text.
    ASSERT_TRUE(x.request_close());
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end after the close request";
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.output, start_up_text() + farewell_text());
}

// The headless runner's memory image after the golden number of passes is
// loaded into the paused program, whose screenshot then shows the golden frame.
TEST_F(ProgramWindowTest, ScreenshotKeyWritesTheGoldenPlayfield) {
    // The runner writes its memory image straight to the name that the quick load reads, in the
    // session's working folder. The quotes keep the shell from splitting paths that contain
    // spaces.
    const ProgramResult dumped =
        run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR + "' --frames " +
                    std::to_string(TORVEX_GOLDEN_PASSES) + " --dump-ram '" + work("rapido.ram").string() + "'");
    ASSERT_EQ(dumped.status, 0) << dumped.output;
    // The runner is asked for the memory alone, so the register file is made by hand: zeros,
    // except for the address to go on from. That is the idle loop, where the program waits between
    // two frames. An IDLE of 0x8123, say, would be stored as 0x23, 0x81.
    std::vector<uint8_t> registers(REGISTER_FILE_BYTES, 0);
    registers[0] = static_cast<uint8_t>(symbol("IDLE"));
    registers[1] = static_cast<uint8_t>(symbol("IDLE") >> 8);
    write_bytes(work("rapido.reg"), registers);

    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    // The pause comes before the load. A running machine would draw further frames after loading,
    // and the screenshot would show a later pass than the golden one.
    ASSERT_TRUE(x.tap("p"));
    ASSERT_TRUE(x.tap("F6"));
    // The frames drawn before the load differ; those after it are the same.
    const test_support::Picture shot = steady_screenshot(x);
    quit_with_esc();

    const test_support::Picture golden = test_support::load_picture(TORVEX_GOLDEN_FRAME);
    ASSERT_TRUE(shot.loaded) << "no torvex.pcx";
    ASSERT_TRUE(golden.loaded) << TORVEX_GOLDEN_FRAME;
    // Eight bits a pixel means that the values compared below are palette indices, not colours;
    // the colours are compared separately, after the pixels.
    EXPECT_EQ(shot.depth, 8);
    ASSERT_EQ(shot.width, 240);
    ASSERT_EQ(shot.height, 280);
    // Counts the differing pixels but reports just the first five. The increment stands behind the
    // &&, so it runs for a mismatch alone: the fifth sees 4 and is reported, the sixth sees 5 and
    // is merely counted. The total is checked after the loops.
    int differing = 0;
    // The window's picture has 280 rows, but the playfield is the first 240; what lies below is
    // not compared. The inner loop's x hides the fixture's session of that name.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x)
            if (shot.at(x, y) != golden.at(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{shot.at(x, y)} << ", golden "
                              << int{golden.at(x, y)};
    EXPECT_EQ(differing, 0);
    // Entries 128-254 are not the machine's colours.
    int differing_colours = 0;
    // Equal indices do not prove equal colours, so the palettes are compared too: entries 0 to 127
    // and 255, with the same limit of five reports.
    for (int i = 0; i < 256; ++i)
        if ((i < 128 || i == 255) && shot.palette[i] != golden.palette[i] && differing_colours++ < 5)
            ADD_FAILURE() << "palette entry " << i << " differs from the golden one";
    EXPECT_EQ(differing_colours, 0);
}

TEST_F(ProgramWindowTest, QuickSaveWritesTheMemoryImageAndTheRegisterFile) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    const std::vector<uint8_t> memory = quick_save();
    ASSERT_EQ(memory.size(), MEMORY_FILE_BYTES) << "no complete rapido.ram";
    // quick_save() waits for rapido.ram alone. Once the program has ended, nothing can still be
    // writing rapido.reg, which is read further down.
    quit_with_esc();

    // The program area in address order, as the ROM file holds it, from the
    // idle loop on: the loader patches two bytes further down.
    const std::vector<uint8_t> program_rom = read_bytes(std::filesystem::path(TORVEX_BOARDTEST_ROM_DIR) / "T-2.ROM");
    // The comparison below starts at the same offset in both vectors and runs to the end of the
    // memory image, so the ROM file must be as long as the image for it to stay in range.
    ASSERT_EQ(program_rom.size(), MEMORY_FILE_BYTES);
    const std::size_t code = symbol("RUN");
    EXPECT_TRUE(std::equal(memory.begin() + code, memory.end(), program_rom.begin() + code));
    EXPECT_GT(big_endian_word(memory, symbol("FRAMES")), 0) << "the frame interrupt never ran";

    const std::vector<uint8_t> registers = read_bytes(work("rapido.reg"));
    ASSERT_EQ(registers.size(), REGISTER_FILE_BYTES);
    // Between two frames the board-test program waits in its idle loop.
    EXPECT_EQ(little_endian_word(registers, 0), symbol("IDLE"));
    // Offsets 0 and 1 were checked just above as the program's address; 16, 17, 32 and 33 are left
    // out, so this test says nothing of their values. The conversion to int makes a failure print
    // a number and not a character.
    for (std::size_t offset : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                               27, 28, 29, 30, 31, 34, 35}) {
        EXPECT_EQ(int{registers[offset]}, 0) << "offset " << offset;
    }
}

TEST_F(ProgramWindowTest, QuickLoadBringsBackTheSavedMemory) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    std::vector<uint8_t> memory = quick_save();
    ASSERT_EQ(memory.size(), MEMORY_FILE_BYTES) << "no complete rapido.ram";
    // Without this check the test could pass with a quick load that does nothing, if the marker
    // happened to be in memory already.
    ASSERT_NE(int{memory[UNUSED_RAM]}, int{MARKER});
    memory[UNUSED_RAM] = MARKER;
    write_bytes(work("rapido.ram"), memory);

    ASSERT_TRUE(x.tap("F6"));
    // The marker was put into the file and not into the machine, so it can be in this second save
    // only if F6 loaded it. quick_save() takes its stamp after the edit above, and so does not
    // mistake the test's own write for the program's.
    const std::vector<uint8_t> saved_again = quick_save();
    ASSERT_EQ(saved_again.size(), MEMORY_FILE_BYTES) << "no second rapido.ram";
    EXPECT_EQ(int{saved_again[UNUSED_RAM]}, int{MARKER});
    quit_with_esc();
}

TEST_F(ProgramWindowTest, PauseKeyStopsTheFrameCounterUntilPressedAgain) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.tap("p"));
    const std::vector<uint8_t> first = quick_save();
    // Time enough for a machine that was not paused to run several frames, which would show as a
    // difference between the two saves.
    std::this_thread::sleep_for(300ms);
    const std::vector<uint8_t> second = quick_save();
    ASSERT_EQ(first.size(), MEMORY_FILE_BYTES);
    ASSERT_EQ(second.size(), MEMORY_FILE_BYTES);
    const uint16_t frames = symbol("FRAMES");
    EXPECT_EQ(big_endian_word(second, frames), big_endian_word(first, frames));

    ASSERT_TRUE(x.tap("p"));
    // The counter wraps, and a slow start (as under an emulator) can pause the
    // program before the board test has cleared it: count what it moved on.
    const bool counting = poll_until(FRAMES_TIMEOUT, 0ms, [&] {
        // Each round makes a fresh save, which does its own waiting; hence the polling interval of
        // zero. An incomplete save counts as "not yet", and the size test comes first so that an
        // empty vector is never indexed.
        const std::vector<uint8_t> running = quick_save();
        return running.size() == MEMORY_FILE_BYTES && big_endian_word(running, frames) != big_endian_word(second, frames);
    });
    EXPECT_TRUE(counting) << "the frame counter did not move on after the second P";
    quit_with_esc();
}

// Right raises the player's column and Down its row.
TEST_F(ProgramWindowTest, CursorKeysMoveThePlayerSpriteRightAndDown) {
    const uint16_t column = symbol("PLAYX"), row = symbol("PLAYY");
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    // One save before the keys and one after each: comparing neighbours ties a movement to a
    // single key.
    const std::vector<uint8_t> before = quick_save();
    ASSERT_TRUE(x.tap("Right"));
    const std::vector<uint8_t> after_right = quick_save();
    ASSERT_TRUE(x.tap("Down"));
    const std::vector<uint8_t> after_down = quick_save();
    quit_with_esc();
    ASSERT_EQ(before.size(), MEMORY_FILE_BYTES);
    ASSERT_EQ(after_right.size(), MEMORY_FILE_BYTES);
    ASSERT_EQ(after_down.size(), MEMORY_FILE_BYTES);

    // How far the sprite moves depends on how many frames see the key held, so the test asks for
    // the direction alone, and that the other coordinate stays as it was.
    EXPECT_GT(int{after_right[column]}, int{before[column]});
    EXPECT_EQ(int{after_right[row]}, int{before[row]});
    EXPECT_GT(int{after_down[row]}, int{after_right[row]});
    EXPECT_EQ(int{after_down[column]}, int{after_right[column]});
}

// The memory file shows the input bytes of the poll before the save's, so
// the button is held from before the save's key until after it.
TEST_F(ProgramWindowTest, SettingsFileGivesAButtonAndTheQuickSaveOtherKeys) {
    const auto settings = write_text(work("keys.conf"), "button1 = Z\nsave = W\n");
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-config", settings.string()}))
        << "no window; the program wrote:\n" << x.program_output();
    // Saving with W proves the new save key by itself, since no file would come otherwise. The
    // second save, with Alt held, shows that Z replaces the old key of button 1 and is not merely
    // added to it.
    const std::vector<uint8_t> with_z = quick_save_holding("z", "w");
    const std::vector<uint8_t> with_alt = quick_save_holding("Alt_L", "w");
    quit_with_esc();
    ASSERT_EQ(with_z.size(), MEMORY_FILE_BYTES) << "W wrote no complete rapido.ram";
    ASSERT_EQ(with_alt.size(), MEMORY_FILE_BYTES) << "W wrote no second rapido.ram";
    EXPECT_EQ(with_z[CONTROL_BYTE_1] & BUTTON_1_BIT, 0) << "Z did not reach button 1";
    EXPECT_EQ(with_alt[CONTROL_BYTE_1] & BUTTON_1_BIT, BUTTON_1_BIT) << "Alt is still button 1";
}

TEST_F(ProgramWindowTest, BadSettingsLinesAreToldWithTheirFileAndLineAndTheProgramRunsOn) {
    const auto settings = write_text(work("keys.conf"), "# my keys\njump = SPACE\nsave = NOSUCH\n");
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-config", settings.string()}))
        << "no window; the program wrote:\n" << x.program_output();
    // The entry of a bad line keeps its key.
    EXPECT_EQ(quick_save().size(), MEMORY_FILE_BYTES) << "F5 wrote no complete rapido.ram";
    quit_with_esc();
    // The output is searched and not compared whole, as the start-up text and the farewell
    // surround the two messages.
    const std::string output = x.program_output();
    EXPECT_NE(output.find(formatted(TEXT_SETTINGS_UNKNOWN_ENTRY, settings.c_str(), 2L, "jump")), std::string::npos)
        << output;
    EXPECT_NE(output.find(formatted(TEXT_SETTINGS_UNKNOWN_KEY, settings.c_str(), 3L, "NOSUCH")), std::string::npos)
        << output;
}

struct SpeedCase {
    const char* name;
    const char* speed;
};

// ProgramWindowTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base. The other parameterised window
// fixtures below do the same.
class ProgramSpeedTest : public ProgramWindowTest, public ::testing::WithParamInterface<SpeedCase> {};

// How fast is measured apart, not by a test; here each speed runs the
// board test and answers its keys.
TEST_P(ProgramSpeedTest, RunsTheBoardTestAndAnswersItsKeys) {
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR, "-speed", GetParam().speed}))
        << "no window; the program wrote:\n" << x.program_output();
    const std::vector<uint8_t> memory = quick_save();
    quit_with_esc();
    ASSERT_EQ(memory.size(), MEMORY_FILE_BYTES) << "no complete rapido.ram";
    EXPECT_GT(big_endian_word(memory, symbol("FRAMES")), 0) << "the frame interrupt never ran";
}

INSTANTIATE_TEST_SUITE_P(Speeds, ProgramSpeedTest,
                         ::testing::Values(SpeedCase{"Board", "board"}, SpeedCase{"Max", "max"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The IRQ routine reaches an illegal byte while key 1 is held:
// LDA $10 / BITA #$08 / BNE +1 / (illegal 0x01) / RTI
TEST_F(ProgramWindowTest, FatalStopEndsWithTheReportAndTheByteWithoutTheFarewell) {
    RomFixture roms;
    install_idle_program(roms);
    // The control byte at $10 is active low. With key 1 up, bit 3 is set and BNE skips the byte at
    // 8206 to reach RTI at 8207. With the key held, the bit is clear, BNE falls through and 0x01
    // is executed.
    roms.program(0x8200, {0x96, 0x10, 0x85, 0x08, 0x26, 0x01, 0x01, 0x3B});
    roms.write();
    ASSERT_TRUE(x.start_program({"-dir", roms.dir().string()})) << "no window; the program wrote:\n"
                                                              << x.program_output();
    ASSERT_TRUE(x.tap("1"));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end at the fatal stop";
    EXPECT_EQ(end.status, 1);
    // A holds the control byte just read: F7 is 1111 0111, with bit 3 alone clear for the held
    // key. The expected text stops at "B=", as the values that follow are not fixed here. The PC
    // checked below is 8207, one past the illegal byte at 8206.
    const std::string start = start_up_text() + "Op ilegal = 1\nA=   F7 B=";
    // substr() clamps its length, so an output shorter than expected fails the comparison instead
    // of throwing.
    EXPECT_EQ(end.output.substr(0, start.size()), start) << end.output;
    EXPECT_NE(end.output.find("PC=8207 CC="), std::string::npos) << end.output;
    EXPECT_EQ(end.output.find(TEXT_FAREWELL_FREE), std::string::npos) << end.output;
}

struct StopSignalCase {
    const char* name;
    int number;
};

class ProgramStopSignalTest : public ProgramWindowTest, public ::testing::WithParamInterface<StopSignalCase> {};

TEST_P(ProgramStopSignalTest, EndsAsAfterEscWithTheSignalsStatus) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    ASSERT_TRUE(x.signal_program(GetParam().number));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end after the signal";
    // The shells' convention for a signal: 130 for SIGINT (2), 143 for SIGTERM (15) and 129 for
    // SIGHUP (1). The default action of these signals would end the process at once, so the
    // farewell checked next shows that the program caught the signal and closed down in order.
    EXPECT_EQ(end.status, 128 + GetParam().number) << end.output;
    EXPECT_EQ(end.output, start_up_text() + farewell_text());
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStopSignalTest,
                         ::testing::Values(StopSignalCase{"Interrupt", SIGINT}, StopSignalCase{"Terminate", SIGTERM},
                                           StopSignalCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LostDisplayCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it must capture nothing; the session
    // comes in as the argument.
    void (*lose)(XSession& x);
};

class ProgramLostDisplayTest : public ProgramWindowTest, public ::testing::WithParamInterface<LostDisplayCase> {};

TEST_P(ProgramLostDisplayTest, EndsWithItsMessageInsteadOfHanging) {
    ASSERT_TRUE(start_board_test()) << "no window; the program wrote:\n" << x.program_output();
    GetParam().lose(x);
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end when its display went away";
    EXPECT_EQ(end.status, 255) << end.output;
    // The message follows the start-up text directly: no farewell is printed when the display is
    // lost.
    EXPECT_EQ(end.output, start_up_text() + TEXT_DISPLAY_LOST.spanish);
}

INSTANTIATE_TEST_SUITE_P(Lost, ProgramLostDisplayTest,
                         ::testing::Values(LostDisplayCase{"WindowDestroyed", [](XSession& x) { EXPECT_TRUE(x.destroy_window()); }},
                                           LostDisplayCase{"ServerGone", [](XSession& x) { x.stop_server(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStartUpTest, MissingRomFileIsNamedAfterTheDotsOfTheFilesFound) {
    RomFixture roms;
    // The files are looked for in order with a dot for each one found, so without the seventh
    // there are six dots and then its name.
    roms.remove_file(7);
    roms.write();
    TempFolder work;
    const ProcessEnd end = run_without_display_apart({"-dir", roms.dir().string()}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output,
              std::string(TEXT_BANNER) + "\n" + TEXT_PROGRESS + "......T-7.ROM\n" + TEXT_ROM_NOT_FOUND.spanish + "\n");
    EXPECT_EQ(end.errors, formatted(TEXT_ROM_FOLDER_SEARCHED, roms.dir().c_str()));
}

TEST(ProgramStartUpTest, UnknownRomFolderEndsRightAfterTheProgressText) {
    TempFolder work;
    const ProcessEnd end = run_without_display_apart({"-dir", (work.path() / "no-such-folder").string()}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    // With no folder there is not one dot, nor a file name, between the progress text and the
    // message.
    EXPECT_EQ(end.output, std::string(TEXT_BANNER) + "\n" + TEXT_PROGRESS + TEXT_ROM_NOT_FOUND.spanish + "\n");
    EXPECT_EQ(end.errors, formatted(TEXT_ROM_FOLDER_SEARCHED, (work.path() / "no-such-folder").c_str()));
}

// The folder is named whole, so that the working folder says which it was.
// Named with -dir, it is the only one looked in.
TEST(ProgramStartUpTest, WorkingFolderWithoutTheRomsIsNamedWhole) {
    TempFolder work;
    const ProcessEnd end = run_without_display_apart({"-dir", "."}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    // canonical() gives the absolute path with its links resolved, so the comparison holds even if
    // the temporary folder is reached through a link.
    EXPECT_EQ(end.errors, formatted(TEXT_ROM_FOLDER_SEARCHED, std::filesystem::canonical(work.path()).c_str()));
}

// A start with this folder gets past its arguments and settings and then ends at the ROM check,
// which gives the cases below a known ending that needs no display.
const std::string NO_ROM_FOLDER = "/nonexistent/torvex-roms";

std::string banner_and(const char* message) { return std::string(TEXT_BANNER) + "\n" + message + "\n"; }

std::string no_roms_text() { return banner_and((std::string(TEXT_PROGRESS) + TEXT_ROM_NOT_FOUND.spanish).c_str()); }

// On standard error, the last line of a start without its ROM folder.
std::string folder_searched() { return formatted(TEXT_ROM_FOLDER_SEARCHED, NO_ROM_FOLDER.c_str()); }

// Both streams are compared whole, so a message on the wrong stream, or one too many, fails the
// case.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string output;  // standard output
    std::string errors;  // standard error
};

class ProgramArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

// Each runs with the board-test ROM set or none at all, and without a
// display: what it should not get to would show.
TEST_P(ProgramArgumentsTest, PrintsWhatItIsAskedForBeforeAnythingElse) {
    const ArgumentsCase& c = GetParam();
    TempFolder work;
    const ProcessEnd end = run_without_display_apart(c.arguments, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.output, c.output);
    EXPECT_EQ(end.errors, c.errors);
}

// Expected errors stand in the order printed: ignored arguments or settings first, the ROM folder
// last. Paths go in raw and are expected escaped: the byte 1B becomes the four characters \x1B. C3
// B1 is a UTF-8 letter and is kept, a lone 9B is escaped, and so is C2 9B, which is valid UTF-8
// but encodes a control character. In new cases, mind that a hex escape in a literal swallows any
// hex digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Help", {"--help"}, 0, TEXT_HELP.spanish, ""},
        ArgumentsCase{"ShortHelpInAnyCaseInsteadOfTheRoms", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-H"}, 0, TEXT_HELP.spanish, ""},
        ArgumentsCase{"HelpOverABadScale", {"-scale", "9", "--help"}, 0, TEXT_HELP.spanish, ""},
        ArgumentsCase{"Version", {"--version", "-dir", TORVEX_BOARDTEST_ROM_DIR}, 0,
                      std::string("torvex ") + TORVEX_VERSION + "\n", ""},
        ArgumentsCase{"OtherSpeedIsRefusedBeforeTheRoms", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-speed", "fast"}, 255,
                      banner_and(TEXT_BAD_SPEED), ""},
        ArgumentsCase{"SpeedWithoutAValueIsRefused", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-speed"}, 255,
                      banner_and(TEXT_BAD_SPEED), ""},
        ArgumentsCase{"ConfigWithoutItsFileIsRefused", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-config"}, 255,
                      banner_and(TEXT_NO_SETTINGS_FILE), ""},
        ArgumentsCase{"CheatsWithoutItsFileIsRefused", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-cheats"}, 255,
                      banner_and(TEXT_NO_CHEATS_FILE), ""},
        ArgumentsCase{"UnreadableCheatsFileIsToldBeforeTheRoms", {"-cheats", "/nonexistent/c.txt", "-dir",
                      TORVEX_BOARDTEST_ROM_DIR}, 255, std::string(TEXT_BANNER) + "\n",
                      formatted(TEXT_CHEATS_UNREADABLE, "/nonexistent/c.txt")},
        ArgumentsCase{"VerifyWithoutItsSetIsRefused", {"-dir", TORVEX_BOARDTEST_ROM_DIR, "-verify"}, 255,
                      banner_and(TEXT_NO_VERIFY_SET), ""},
        ArgumentsCase{"IgnoredArgumentsAreNamedEscaped", {"Fast", "-dir", NO_ROM_FOLDER, "\x1B[2J"}, 255,
                      no_roms_text(),
                      formatted(TEXT_IGNORED_ARGUMENT, "Fast") + formatted(TEXT_IGNORED_ARGUMENT, "\\x1B[2J") +
                          folder_searched()},
        ArgumentsCase{"MissingDefaultSettingsFileIsNoError", {"-dir", NO_ROM_FOLDER}, 255, no_roms_text(),
                      folder_searched()},
        ArgumentsCase{"UnreadableSettingsFileIsToldAndTheStartGoesOn", {"-config", "/", "-dir", NO_ROM_FOLDER}, 255,
                      no_roms_text(), formatted(TEXT_SETTINGS_UNREADABLE, "/") + folder_searched()},
        ArgumentsCase{"MissingSettingsFileNamedIsTold", {"-config", "/nonexistent/keys.conf", "-dir", NO_ROM_FOLDER},
                      255, no_roms_text(), formatted(TEXT_SETTINGS_MISSING, "/nonexistent/keys.conf") + folder_searched()},
        ArgumentsCase{"PathsAreNamedEscapedAndAccentsKept",
                      {"-config", "/nonexistent/\x1B[2J\xC2\x9B.conf", "-dir", "/nonexistent/a\xC3\xB1o\x9B"}, 255,
                      no_roms_text(),
                      formatted(TEXT_SETTINGS_MISSING, "/nonexistent/\\x1B[2J\\xC2\\x9B.conf") +
                          formatted(TEXT_ROM_FOLDER_SEARCHED, "/nonexistent/a\xC3\xB1o\\x9B")},
        ArgumentsCase{"PlaybackPathIsNamedEscaped", {"--playback", "/nonexistent/\x1B[2J"}, 255,
                      std::string(TEXT_BANNER) + "\n" + formatted(TEXT_PLAYBACK_UNREADABLE, "/nonexistent/\\x1B[2J"), ""},
        ArgumentsCase{"DebuggerScriptPathIsNamedEscaped", {"--debug-script", "/nonexistent/\x7F"}, 255,
                      std::string(TEXT_BANNER) + "\n",
                      formatted(TEXT_DEBUG_SCRIPT_UNREADABLE, "/nonexistent/\\x7F")}),
    [](const auto& info) { return std::string(info.param.name); });

// XDG_CONFIG_HOME is the working folder's settings folder for the tests'
// programs (see CONFIG_FOLDER).
TEST(ProgramStartUpTest, SettingsFileIsReadFromTheUsersConfigurationFolder) {
    TempFolder work;
    // The unknown entry is deliberate. A correct one would leave no trace in a start that ends for
    // want of ROMs, while this one yields a message naming the file and line, which proves that it
    // was read.
    const auto settings =
        write_text(std::filesystem::absolute(work.path()) / CONFIG_FOLDER / "torvex" / "torvex.conf", "jump = Z\n");
    const ProcessEnd end = run_without_display_apart({"-dir", NO_ROM_FOLDER}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.errors, formatted(TEXT_SETTINGS_UNKNOWN_ENTRY, settings.c_str(), 1L, "jump") + folder_searched());
}

TEST(ProgramStartUpTest, HelpThatCannotBeWrittenIsAFailure) {
    TempFolder work;
    // Linux fails each write to /dev/full as if the disk were full, so the help cannot be
    // delivered. The message can then reach the player through standard error alone.
    const ProcessEnd end = run_without_display_apart({"--help"}, work.path(), "/dev/full");
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.errors, TEXT_CANNOT_WRITE_OUTPUT.spanish);
}

TEST(ProgramStartUpTest, NoDisplayEndsAfterTheDotsWithItsMessage) {
    TempFolder work;
    // The ROM set is complete here, so the start gets through its dots and fails at opening the
    // window. The expected text therefore fixes the order too: ROMs first, display second.
    const ProcessEnd end = run_without_display({"-dir", TORVEX_BOARDTEST_ROM_DIR}, work.path());
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output, start_up_text() + TEXT_NO_DISPLAY.spanish + "\n");
}

}  // namespace

}  // namespace program_e2e
