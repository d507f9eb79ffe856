// The trace watches the instructions only while it runs and from its first
// traced pass on: the real page-0 routines run before, and are back once it
// ends, as is the stop routine, which it never changes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cpu/cpu_fixture.hpp"
#include "cpu/dispatch.hpp"
#include "machine/frame_loop.hpp"
#include "services/trace/frame_trace.hpp"

namespace trace_test {
namespace {

using namespace torvex;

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

TEST_F(TraceTable, ObservedRoutinesFromTheFirstTracedPassUntilTheTraceEnds) {
    const CpuStopRoutine stop = cpu_stop_routine;
    ASSERT_TRUE(trace::start_frame_trace(path.c_str(), 3, 1));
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

}  // namespace
}  // namespace trace_test
