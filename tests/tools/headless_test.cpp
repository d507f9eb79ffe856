// The headless runner runs a ROM set as the program does, without a display.
#include <gtest/gtest.h>

#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"

namespace {

// What the program prints before and while reading the ROM files. Dots follow it, 18 for a
// complete set, so the number of dots tells how far reading got.
const std::string PROGRESS = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: ";

// The single quotes keep a directory with spaces in its name together as one argument; OPTIONS
// goes in as it is and may hold several.
std::string headless(const RomFixture& roms, const std::string& options) {
    return std::string(TORVEX_HEADLESS) + " -dir '" + roms.dir().string() + "' " + options;
}

TEST(HeadlessTest, RunsTheRequestedPasses) {
    RomFixture roms;
    install_idle_program(roms);
    roms.write();
    // The idle program does not end by itself; the frame count ends the run.
    const ProgramResult r = run_program(headless(roms, "--frames 50"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, PROGRESS + std::string(18, '.') + "\n");
}

TEST(HeadlessTest, FatalStopEndsWithTheReportAndTheOffendingByte) {
    RomFixture roms;
    install_idle_program(roms);
    // The IRQ routine reaches the illegal byte 0x01 on the fourth interrupt:
    // INC $20 / LDA $20 / CMPA #3 / BNE +1 / (illegal) / RTI
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
    roms.write();
    // No frame count here: the run has to end through the illegal byte.
    const ProgramResult r = run_program(headless(roms, ""));
    EXPECT_EQ(r.status, 1);
    // Only the start is compared exactly; the report after it is searched for the parts this
    // program determines.
    EXPECT_EQ(r.output.substr(0, PROGRESS.size() + 18), PROGRESS + std::string(18, '.'));
    EXPECT_NE(r.output.find("Op ilegal = 1\nA=    3 B="), std::string::npos) << r.output;
    // The routine's bytes put the illegal one at $820A; the PC reported is already one past it.
    EXPECT_NE(r.output.find("PC=820B CC="), std::string::npos) << r.output;
}

// PREPARE is a plain function pointer, so the lambdas given for it cannot capture anything.
struct StartUpFailure {
    const char* name;
    void (*prepare)(RomFixture&);
    std::string output_after_progress;
};

class HeadlessStartUpTest : public ::testing::TestWithParam<StartUpFailure> {};

TEST_P(HeadlessStartUpTest, EndsWithTheMessageAndStatusMinusOne) {
    RomFixture roms;
    // Has to come before write(), so that the missing or shortened file is what ends up on disk.
    GetParam().prepare(roms);
    roms.write();
    const ProgramResult r = run_program(headless(roms, "--frames 5"));
    // An exit status keeps only its low eight bits, so -1 arrives as 255.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, PROGRESS + GetParam().output_after_progress);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HeadlessStartUpTest,
    ::testing::Values(StartUpFailure{"MissingRom", [](RomFixture& r) { r.remove_file(7); },
                                     "......T-7.ROM\nNo se encontraron los ficheros de la ROM\n"},
                      StartUpFailure{"ShortBankRom", [](RomFixture& r) { r.image(3).resize(100); },
                                     "..T-3.ROM: 100 bytes, se necesitan 65536\n"
                                     "Los ficheros de la ROM están incompletos.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessTest, BadFrameCountShowsTheUsage) {
    // Nothing, a negative number, trailing text, and a value too large for 64 bits. The output is
    // the usage alone, without the progress text, although the directory does not exist either:
    // the options are checked first.
    for (const char* count : {"", "-1", "12x", "99999999999999999999"}) {
        const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -dir /nonexistent --frames '" + count + "'");
        EXPECT_EQ(r.status, 2) << count;
        EXPECT_EQ(r.output, "usage: torvex-headless [-dir DIR] [--frames N] [--screenshot FILE.pcx|FILE.png] [--dump-ram FILE]\n") << count;
    }
}

TEST(HeadlessTest, UnusableDirectoryEndsRightAfterTheProgressText) {
    // The option is given in capitals here and works like -dir. Unlike a set with one file
    // missing, no dot and no file name come before the message.
    const ProgramResult r = run_program(std::string(TORVEX_HEADLESS) + " -DIR /nonexistent/torvex --frames 5");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, PROGRESS + "No se encontraron los ficheros de la ROM\n");
}

}  // namespace
