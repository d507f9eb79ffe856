// The machine through its public header alone, as a front end drives it:
// a ROM set given as bytes, passes and how they end, the picture, the
// settings, the states and the observers' edges between two passes.
#include "core/torvex.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/observers.hpp"
#include "machine/frame_loop.hpp"
#include "support/rom_fixture.hpp"

namespace torvex_test {
namespace {

using namespace torvex;

RomSetBytes bytes_of(RomFixture& roms) {
    RomSetBytes images;
    for (std::size_t i = 0; i < ROM_FILES; ++i) images[i] = roms.image(static_cast<int>(i) + 1);
    return images;
}

class PublicMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        ASSERT_EQ(load_rom_set(bytes_of(roms)).load, RomSetLoad::Loaded);
        start_machine();
    }
    void TearDown() override {
        end_video();
        unload_rom_set();
    }

    std::vector<PassEnd> passes(int n) {
        std::vector<PassEnd> ends;
        for (int i = 0; i < n; ++i) ends.push_back(run_pass().end);
        return ends;
    }

    RomFixture roms;
};

struct RefusedSetCase {
    const char* name;
    int number;  // the file changed, T-<number>.ROM
    std::size_t size;
    RomSetLoad load;
};

class RefusedRomSetTest : public ::testing::TestWithParam<RefusedSetCase> {};

TEST_P(RefusedRomSetTest, NamesTheImageAndLeavesNoSetLoaded) {
    RomFixture roms;
    install_idle_program(roms);
    roms.image(GetParam().number).resize(GetParam().size, 0x12);
    const RomSetOutcome outcome = load_rom_set(bytes_of(roms));
    EXPECT_EQ(outcome.load, GetParam().load);
    EXPECT_EQ(outcome.image, static_cast<std::size_t>(GetParam().number - 1));
    EXPECT_STREQ(rom_name(outcome.image), ("T-" + std::to_string(GetParam().number) + ".ROM").c_str());
    unload_rom_set();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RefusedRomSetTest,
    ::testing::Values(RefusedSetCase{"ProgramImageShortOfSixtyFourKilobytes", 2, 65535, RomSetLoad::TooShort},
                      RefusedSetCase{"BankImageShortOfSixtyFourKilobytes", 3, 100, RomSetLoad::TooShort},
                      RefusedSetCase{"GraphicsImageLongerThanAnyFile", 7, 65537, RomSetLoad::TooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomSetSizes, AnySizeDoesForTheImagesTheMemoryMapDoesNotCopy) {
    EXPECT_TRUE(rom_size_usable(0, 0));
    EXPECT_TRUE(rom_size_usable(17, 1));
    EXPECT_FALSE(rom_size_usable(1, 0));
    EXPECT_TRUE(rom_size_usable(2, ROM_BYTES_MOST));
    EXPECT_FALSE(rom_size_usable(4, ROM_BYTES_MOST + 1));
}

TEST_F(PublicMachineTest, PassesRunTheProgramAndTheFrameSkipSaysWhichDraw) {
    // The idle program's interrupt routine counts the passes after the first,
    // which starts with the interrupt masked.
    passes(1);
    const uint8_t counted = memory()[0x0020];
    EXPECT_EQ(passes(5), (std::vector<PassEnd>{PassEnd::Ran, PassEnd::Ran, PassEnd::Ran, PassEnd::Drew, PassEnd::Ran}));
    EXPECT_EQ(memory()[0x0020], static_cast<uint8_t>(counted + 5));
    // Passes 7 to 10: every second one is drawn, onto the picture now.
    ASSERT_TRUE(start_video());
    change_settings({.frame_skip = 2});
    EXPECT_EQ(passes(4), (std::vector<PassEnd>{PassEnd::Ran, PassEnd::Drew, PassEnd::Ran, PassEnd::Drew}));
    const Picture shown = picture();
    ASSERT_NE(shown.pixels, nullptr);
}

TEST_F(PublicMachineTest, APausedPassRunsNoInstruction) {
    passes(1);
    const uint8_t counted = memory()[0x0020];
    change_settings({.paused = true});
    passes(3);
    EXPECT_EQ(memory()[0x0020], counted);
    EXPECT_TRUE(settings().paused);
}

TEST_F(PublicMachineTest, SettingsOutOfRangeAreBroughtIntoIt) {
    change_settings({.frame_skip = 0});
    EXPECT_EQ(settings().frame_skip, 1);
    change_settings({.frame_skip = 99, .background = false, .readout = false});
    EXPECT_EQ(settings(), (Settings{FRAME_SKIP_MOST, false, false, false}));
}

TEST_F(PublicMachineTest, ThePictureHasTheFramesPaletteInEightBitGuns) {
    ASSERT_TRUE(start_video());
    // Palette RAM entry 1: low byte first, five bits a gun (red low).
    memory()[0x0C02] = 0x1F;
    memory()[0x0C03] = 0x00;
    change_settings({.frame_skip = 1});
    ASSERT_EQ(run_pass().end, PassEnd::Drew);
    const Picture shown = picture();
    ASSERT_NE(shown.pixels, nullptr);
    EXPECT_EQ(shown.width, PICTURE_WIDTH);
    EXPECT_EQ(shown.height, PICTURE_HEIGHT);
    EXPECT_GE(shown.pitch, PICTURE_WIDTH);
    // Red 31 of 31 is 62 of 63 on the display, 251 of 255 in eight bits.
    EXPECT_EQ(shown.palette[1], (Rgb{251, 0, 0}));
    EXPECT_EQ(shown.palette[255], (Rgb{255, 255, 255}));
}

TEST_F(PublicMachineTest, AStateSavedLoadsBackTheMachineAsItWas) {
    passes(3);
    std::vector<uint8_t> record(STATE_BYTES);
    save_state(std::span<uint8_t, STATE_BYTES>(record));
    const uint8_t counted = memory()[0x0020];
    passes(4);
    ASSERT_NE(memory()[0x0020], counted);
    EXPECT_EQ(load_state(record), StateRefusal::None);
    EXPECT_EQ(memory()[0x0020], counted);
    record[40] ^= 1;
    EXPECT_EQ(load_state(record), StateRefusal::Corrupt);
}

TEST_F(PublicMachineTest, AByteWithoutARoutineEndsThePassAsAFatalStop) {
    // The branch into the idle loop becomes an undefined opcode.
    memory()[0x8124] = 0x01;
    EXPECT_EQ(run_pass().end, PassEnd::FatalStop);
    EXPECT_EQ(fatal_stop_seen().stopped, true);
    EXPECT_EQ(fatal_stop_seen().offending, 0x01);
    forget_fatal_stop();
    EXPECT_FALSE(fatal_stop_seen().stopped);
}

TEST_F(PublicMachineTest, TheBoardsInputIsInItsBytes) {
    BoardInput input;
    input.key1 = true;
    input.controls_2.button1 = true;
    set_board_input(input);
    const uint8_t system = memory()[0x0010], second = memory()[0x0012];
    set_board_input(BoardInput{});
    EXPECT_NE(memory()[0x0010], system);
    EXPECT_NE(memory()[0x0012], second);
}

// The edges an observer sees, pass by pass, are those of the frame loop
// whose poll runs between them.
std::vector<std::string> edges;
bool end_the_run = false;

void note_ended() { edges.emplace_back("ended"); }
bool note_between() {
    edges.emplace_back("between");
    return !end_the_run;
}
void note_starting() { edges.emplace_back("starting"); }
bool note_poll() {
    edges.emplace_back("poll");
    return true;
}

const CpuObserver EDGE_WATCHER{nullptr, nullptr, nullptr, nullptr, note_ended, note_between, note_starting};

TEST_F(PublicMachineTest, ObserversSeeTheEdgesOfPassesAsAroundTheFrameLoopsPoll) {
    attach_observer(EDGE_WATCHER);
    edges.clear();
    end_the_run = false;
    const FrameLoopIo io{[] {}, [](const char*) {}, note_poll};
    frame_pass(io);
    frame_pass(io);
    std::vector<std::string> loop = edges;
    edges.clear();
    run_pass();
    note_poll();
    run_pass();
    note_poll();
    // The frame loop's poll ends with the next run's start; the public pass
    // starts the next run when it comes.
    loop.pop_back();
    EXPECT_EQ(edges, loop);
    end_the_run = true;
    EXPECT_EQ(run_pass().end, PassEnd::Ended);
    detach_observer(EDGE_WATCHER);
}

}  // namespace
}  // namespace torvex_test
