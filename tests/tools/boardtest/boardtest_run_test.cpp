// The board-test program runs frame after frame on the machine, its own
// checks pass, and it reacts to the controls and to a bad bank.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <map>
#include <string>

#include "cpu/control_ops.hpp"
#include "cpu/cpu.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "services/session/start_up.hpp"
#include "support/boardtest_symbols.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"

namespace boardtest_test {
namespace {

using namespace torvex;

using test_support::PrintTo;


BoardInput held;
void draw_nothing() {}
void show_nothing(const char*) {}
bool poll_held() {
    write_board_input(held);
    return true;
}

// The text of panel row r from panel column c on (the panel's columns run
// across its three pieces).
std::string panel_text(int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(mem[0x2C00 + 32 * (31 - c) + row]);
    return text;
}

class BoardTestProgram : public ::testing::Test {
protected:
    void SetUp() override {
        symbols = test_support::read_boardtest_symbols();
        for (const char* name : {"FRAMES", "BANKOK", "BANKFAIL", "BANKBAD", "PLAYX", "PLAYY"}) {
            ASSERT_EQ(symbols.count(name), 1u) << name;
        }
        test_support::WrittenText progress;
        ASSERT_EQ(load_machine(TORVEX_BOARDTEST_ROM_DIR, progress.stream()), 0) << progress.text();
        reset_machine();
        held = BoardInput{};
    }

    void TearDown() override { end_machine(); }

    // Runs passes until a fatal stop; returns how many of them ended in the idle loop.
    int run(int passes) {
        const FrameLoopIo io{draw_nothing, show_nothing, poll_held};
        int idle = 0;
        for (int pass = 0; pass < passes && frame_pass(io); ++pass) {
            if (cpu.pc.v == IDLE_LOOP_ADDRESS) ++idle;
        }
        return idle;
    }

    uint32_t word(const char* name) const { return read_word(symbols.at(name)); }
    uint8_t byte(const char* name) const { return mem[symbols.at(name)]; }

    std::map<std::string, uint16_t> symbols;
};

TEST_F(BoardTestProgram, RunsSixHundredFramesWithItsChecksPassing) {
    const int idle = run(600);
    EXPECT_FALSE(fatal_stop.stopped) << "stopped at PC " << std::hex << cpu.pc.v;
    const uint32_t frames = word("FRAMES");
    EXPECT_GE(frames, 590u);
    EXPECT_EQ(word("BANKOK"), frames);
    EXPECT_EQ(word("BANKFAIL"), 0u);
    EXPECT_EQ(byte("BANKBAD"), 0);
    EXPECT_GE(idle, 590);
    EXPECT_EQ(current_bank, 11u);
    EXPECT_EQ(panel_text(20, 3, 10), "BANK OK   ");
}

TEST_F(BoardTestProgram, ReportsABankWhoseSignatureIsWrong) {
    rom_images[BANK_ROM].data[5 * BANK_SIZE] ^= 0xFF;
    run(100);
    EXPECT_FALSE(fatal_stop.stopped);
    EXPECT_EQ(byte("BANKBAD"), 6);
    EXPECT_EQ(word("BANKOK"), 0u);
    EXPECT_EQ(word("BANKFAIL"), word("FRAMES"));
    EXPECT_EQ(panel_text(20, 3, 10), "BAD BANK 5");
}

struct Control {
    const char* name;
    BoardControls BoardInput::*controls;
    bool BoardControls::*field;
    int dx, dy;
};

class BoardTestControls : public BoardTestProgram, public ::testing::WithParamInterface<Control> {};

TEST_P(BoardTestControls, PlayerFollowsKeysAndJoystick) {
    run(10);
    const int x = byte("PLAYX"), y = byte("PLAYY");
    held.*(GetParam().controls).*(GetParam().field) = true;
    run(20);
    // A poll's bytes reach the program at the next frame's interrupt: the
    // first of the twenty frames still saw nothing held.
    EXPECT_EQ(byte("PLAYX"), x + 19 * GetParam().dx);
    EXPECT_EQ(byte("PLAYY"), y + 19 * GetParam().dy);
    // The player is the first entry of sprite list 2.
    EXPECT_EQ(mem[0x5002], 239 - byte("PLAYX"));
    EXPECT_EQ(mem[0x5003], byte("PLAYY"));
}

INSTANTIATE_TEST_SUITE_P(Directions, BoardTestControls,
                         ::testing::Values(Control{"KeyRight", &BoardInput::controls_1, &BoardControls::right, 1, 0},
                                           Control{"KeyUp", &BoardInput::controls_1, &BoardControls::up, 0, -1},
                                           Control{"JoystickLeft", &BoardInput::controls_2, &BoardControls::left, -1, 0},
                                           Control{"JoystickDown", &BoardInput::controls_2, &BoardControls::down, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardtest_test
