// The traced routines go into op_table only while a trace runs and from its
// first traced pass on, the real ones come back when it ends, and the traced
// chain of routines still runs by jumps and does what the real one does.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cpu/cpu_fixture.hpp"
#include "cpu/dispatch.hpp"
#include "emulator/trace/frame_trace.hpp"
#include "emulator/trace/recorder.hpp"
#include "emulator/trace/traced_table.hpp"
#include "machine/frame_loop.hpp"
#include "support/small_stack.hpp"

namespace trace_test {
namespace {

// BRA $8126 / $8126: BRA *, the idle loop: one instruction a pass.
const Bytes IDLE{0x20, 0x00, 0x20, 0xFE};

OpTable real_table;
std::vector<bool> real_table_in_pass;

void draw_nothing() {}
void show_nothing(const char*) {}
bool note_table() {
    real_table_in_pass.push_back(op_table == real_table);
    return true;
}

std::string temporary_path() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-trace-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    close(descriptor);
    return pattern;
}

class TraceTable : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        place(0x8124, IDLE);
        cpu.pc.v = 0x8124;
        set_cc(CC_I);
        real_table = op_table;
        real_table_in_pass.clear();
        path = temporary_path();
    }

    void TearDown() override { std::filesystem::remove(path); }

    std::string path;
    FrameLoopIo io{draw_nothing, show_nothing, note_table};
};

TEST_F(TraceTable, PassesWithoutATraceLeaveTheTableAsCpuInitFilledIt) {
    for (int pass = 0; pass < 3; ++pass) frame_pass(io);
    EXPECT_EQ(real_table_in_pass, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(trace::finish_frame_trace());
    EXPECT_TRUE(op_table == real_table);
}

TEST_F(TraceTable, TracedRoutinesFromTheFirstTracedPassUntilTheTraceEnds) {
    const CpuStopRoutine stop = cpu_stop_routine;
    ASSERT_TRUE(trace::start_frame_trace(path.c_str(), 3, io));
    for (int pass = 0; pass < 5; ++pass) frame_pass(io);
    ASSERT_TRUE(trace::finish_frame_trace());
    EXPECT_EQ(real_table_in_pass, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(op_table == real_table);
    EXPECT_EQ(cpu_stop_routine, stop);
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    EXPECT_EQ(text.substr(0, 7), "     3 ");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

// The long-budget program of the interpreter's own test: every family of
// routines, millions of instructions in one call.
const Bytes SWEEPS{0x8E, 0x20, 0x00, 0x10, 0x8E, 0x30, 0x80, 0xCE, 0x18, 0x00, 0x10, 0xCE, 0x10, 0x00,
                   0xA6, 0x80, 0x8B, 0x03, 0xA7, 0x1F, 0xE6, 0xB4, 0x34, 0x06, 0x36, 0x10, 0x1E, 0x89,
                   0x1F, 0x89, 0x35, 0x06, 0x37, 0x10, 0x8D, 0x0B, 0x8C, 0x28, 0x00, 0x26, 0xE5, 0x8E,
                   0x20, 0x00, 0x16, 0xFF, 0xDF, 0x3D, 0x39};
constexpr uint16_t START = 0x3000;
// A lost tail call costs a stack frame an instruction: more than this stack
// holds long before the budget ends.
constexpr std::size_t SMALL_STACK = 512 << 10;
constexpr uint32_t BUDGET = 200'000;

void run_budget() { cpu_execute(BUDGET); }

void run_on_a_small_stack() { ASSERT_TRUE(test_support::run_on_a_stack_of(SMALL_STACK, run_budget)); }

struct Outcome {
    Registers registers;
    Bytes memory;
};

Outcome sweep(bool traced) {
    cpu_init();
    set_registers({});
    place(START, SWEEPS);
    place(0x3080, {0x21, 0x00});
    cpu.pc.v = START;
    if (traced) {
        EXPECT_TRUE(trace::open_trace("/dev/null"));
        trace::begin_pass(1);
        trace::install_traced_table();
    }
    run_on_a_small_stack();
    if (traced) {
        trace::restore_real_table();
        EXPECT_TRUE(trace::close_trace());
    }
    return {registers(), bytes_at(0, ADDRESS_SPACE)};
}

TEST(TracedChain, RunsTheLongBudgetOnASmallStackAsTheRealTableDoes) {
    const Outcome real = sweep(false);
    const Outcome traced = sweep(true);
    EXPECT_EQ(traced.registers, real.registers);
    EXPECT_TRUE(traced.memory == real.memory);
    EXPECT_NE(real.registers, Registers{});
}

}  // namespace
}  // namespace trace_test
