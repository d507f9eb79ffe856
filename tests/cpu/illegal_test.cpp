// The fatal stop on an unimplemented opcode or postbyte: the report, the
// register dump and the exit status, seen from a child process; and the
// stop routine swapped for one that returns.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cpu/control_ops.hpp"
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using test_support::PrintTo;

// What the child printed and how it ended.
struct Stop {
    bool exited;
    int status;
    std::string text;
};

constexpr int RETURNED = 200;
constexpr char RETURNED_MARK[] = "<cpu_execute returned>";

std::string drain(int fd) {
    std::string text;
    char chunk[512];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

// Runs PROGRAM in a child process whose standard output is a pipe. A
// program that comes back is marked in the text and ends with RETURNED.
Stop run_in_child(const std::function<void()>& program) {
    std::fflush(stdout);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {false, -1, "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[1]);
        program();
        std::fputs(RETURNED_MARK, stdout);
        std::fflush(stdout);
        _exit(RETURNED);
    }
    close(pipe_ends[1]);
    std::string text = drain(pipe_ends[0]);
    close(pipe_ends[0]);
    int wait_status = 0;
    if (pid < 0 || waitpid(pid, &wait_status, 0) != pid) return {false, -1, text};
    return {WIFEXITED(wait_status), WEXITSTATUS(wait_status), text};
}

// Runs FN with standard output going into a pipe and returns what it wrote.
std::string capture_stdout(const std::function<void()>& fn) {
    std::fflush(stdout);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "no pipe";
    const int saved = dup(STDOUT_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[1]);
    fn();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text = drain(pipe_ends[0]);
    close(pipe_ends[0]);
    return text;
}

std::string hex(unsigned value, int width = 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%*X", width, value);
    return text;
}

constexpr Registers STATE{
    .a = 0x12, .b = 0xAB, .dp = 0x07, .cc = 0xA5, .x = 0x1234, .y = 0xFFFF, .u = 0x0000, .s = 0x8000};

struct IllegalCase {
    const char* name;
    uint16_t at;
    Bytes code;
    int byte;         // the offending byte, as reported
    int exit_status;  // the byte, but never 0: a stop is never a success
};

class Illegal : public CpuTableTest<IllegalCase> {};

TEST_P(Illegal, ReportsTheByteAndExitsWithIt) {
    const IllegalCase& c = GetParam();
    const Stop stop = run_in_child([&] {
        place(c.at, c.code);
        set_registers(STATE);
        cpu.pc.v = c.at;
        cpu_execute(10);
    });
    ASSERT_TRUE(stop.exited) << stop.text;
    EXPECT_EQ(stop.status, c.exit_status) << stop.text;
    const uint16_t pc_after = static_cast<uint16_t>(c.at + c.code.size());
    EXPECT_EQ(stop.text.rfind("Op ilegal = " + hex(c.byte) + "\nA=", 0), 0u) << stop.text;
    EXPECT_NE(stop.text.find("\nPC=" + hex(pc_after, 4) + " CC="), std::string::npos) << stop.text;
}

const IllegalCase illegal_cases[] = {
    {"UnimplementedOpcode", 0x1000, {0x01}, 0x01, 0x01},
    {"Swi", 0x1000, {0x3F}, 0x3F, 0x3F},
    {"Swi2", 0x1000, {0x10, 0x3F}, 0x3F, 0x3F},
    {"Swi3", 0x1000, {0x11, 0x3F}, 0x3F, 0x3F},
    {"Cwai", 0x1000, {0x3C}, 0x3C, 0x3C},
    {"PrefixAfterPrefix", 0x1000, {0x10, 0x10}, 0x10, 0x10},
    {"PageZeroOpcodeAfterPrefix", 0x1000, {0x10, 0x86}, 0x86, 0x86},
    {"BraAfterPrefix", 0x1000, {0x10, 0x20}, 0x20, 0x20},
    {"PageZeroOpcodeAfterPageThreePrefix", 0x1000, {0x11, 0x86}, 0x86, 0x86},
    {"OpcodeAtTopWrapsPc", 0xFFFF, {0x01}, 0x01, 0x01},
    {"ExtendedIndirectPostbyte", 0x1000, {0xA6, 0x9F}, 0x9F, 0x9F},
    {"PcRelativePostbyteOnY", 0x1000, {0xA6, 0xAC}, 0xAC, 0xAC},
    {"PcRelativeIndirectPostbyte", 0x1000, {0xA6, 0x9C}, 0x9C, 0x9C},
    {"UndefinedPostbyteForm", 0x1000, {0xA6, 0x87}, 0x87, 0x87},
    {"IndirectPostIncrementOnce", 0x1000, {0xE6, 0x90}, 0x90, 0x90},
    {"LeaWithIllegalPostbyte", 0x1000, {0x30, 0x9F}, 0x9F, 0x9F},
    {"PageTwoIndexedWithIllegalPostbyte", 0x1000, {0x10, 0xAE, 0xEF}, 0xEF, 0xEF},
    {"TfrAToX", 0x1000, {0x1F, 0x81}, 0x81, 0x81},
    {"TfrXToA", 0x1000, {0x1F, 0x18}, 0x18, 0x18},
    {"TfrUnknownRegister", 0x1000, {0x1F, 0x06}, 0x06, 0x06},
    {"ExgDA", 0x1000, {0x1E, 0x08}, 0x08, 0x08},
    {"PshsEmptyMask", 0x1000, {0x34, 0x00}, 0x00, 255},
    {"PshuEmptyMask", 0x1000, {0x36, 0x00}, 0x00, 255},
    {"PulsEmptyMask", 0x1000, {0x35, 0x00}, 0x00, 255},
    {"EmptySlotZeroOfPageTwo", 0x1000, {0x10, 0x00}, 0x00, 255},
    {"EmptySlotZeroOfPageThree", 0x1000, {0x11, 0x00}, 0x00, 255},
};

INSTANTIATE_TEST_SUITE_P(Stops, Illegal, ::testing::ValuesIn(illegal_cases), CaseName{});

// The whole report, byte for byte.
struct ReportCase {
    const char* name;
    Registers state;
    Bytes code;
    uint16_t irq_vector;
    const char* text;
};

class Report : public CpuTableTest<ReportCase> {};

TEST_P(Report, PrintsTheExactText) {
    const ReportCase& c = GetParam();
    const Stop stop = run_in_child([&] {
        place(IRQ_VECTOR, {static_cast<uint8_t>(c.irq_vector >> 8), static_cast<uint8_t>(c.irq_vector)});
        place(c.state.pc, c.code);
        set_registers(c.state);
        cpu_execute(10);
    });
    ASSERT_TRUE(stop.exited);
    EXPECT_EQ(stop.text, c.text);
}

const ReportCase report_cases[] = {
    {"FlagsOfThePrecedingLoad",
     {.b = 0xAB, .dp = 0x07, .cc = 0xA1, .x = 0x1234, .y = 0xFFFF, .u = 0x0000, .s = 0x8000, .pc = 0x0100},
     {0x86, 0x00, 0x01},
     0xC012,
     "Op ilegal = 1\n"
     "A=    0 B=   AB DP=    7\n"
     "X= 1234 Y= FFFF U =    0 S= 8000\n"
     "PC= 103 CC=E H  Z C\tIRQ=C012"},
    {"EveryFlagSet",
     {.a = 0xFF, .b = 0x01, .dp = 0xFF, .cc = 0xFF, .x = 0x000F, .y = 0x00F0, .u = 0x0F00, .s = 0xF000, .pc = 0xABCD},
     {0x1F, 0x81},
     0x0000,
     "Op ilegal = 81\n"
     "A=   FF B=    1 DP=   FF\n"
     "X=    F Y=   F0 U =  F00 S= F000\n"
     "PC=ABCF CC=EFHINZVC\tIRQ=0"},
    {"NoFlagSet",
     {.pc = 0x0000},
     {0x34, 0x00},
     0x0008,
     "Op ilegal = 0\n"
     "A=    0 B=    0 DP=    0\n"
     "X=    0 Y=    0 U =    0 S=    0\n"
     "PC=   2 CC=        \tIRQ=8"},
};

INSTANTIATE_TEST_SUITE_P(Dump, Report, ::testing::ValuesIn(report_cases), CaseName{});

// A stop routine that returns: cpu_execute comes back at the illegal byte.
int recorded_status = -1;

void record_status(int status) { recorded_status = status; }

struct ReturningStopCase {
    const char* name;
    Bytes code;
    int status;
    uint16_t pc_after;
};

class ReturningStop : public CpuTableTest<ReturningStopCase> {
protected:
    void SetUp() override {
        CpuTableTest<ReturningStopCase>::SetUp();
        saved_ = cpu_stop_routine;
        cpu_stop_routine = record_status;
        recorded_status = -1;
    }

    void TearDown() override { cpu_stop_routine = saved_; }

private:
    CpuStopRoutine saved_ = nullptr;
};

TEST_P(ReturningStop, ExecuteReturnsPastTheIllegalByte) {
    const ReturningStopCase& c = GetParam();
    const std::string text = capture_stdout([&] { run(0x1000, c.code, 10); });
    EXPECT_EQ(recorded_status, c.status);
    EXPECT_EQ(cpu.pc.v, c.pc_after);
    EXPECT_EQ(cpu.a.v, 1) << "the INCA before the stop runs and the one after it does not";
    EXPECT_EQ(text.rfind("Op ilegal = " + hex(c.status) + "\nA=    1", 0), 0u) << text;
}

const ReturningStopCase returning_stop_cases[] = {
    {"Opcode", {0x4C, 0x01, 0x4C}, 0x01, 0x1002},
    {"PrefixedOpcode", {0x4C, 0x11, 0x3F, 0x4C}, 0x3F, 0x1003},
    {"IndexedPostbyte", {0x4C, 0xA6, 0x9F, 0x4C}, 0x9F, 0x1003},
    {"StackMask", {0x4C, 0x35, 0x00, 0x4C}, 0x00, 0x1003},
};

INSTANTIATE_TEST_SUITE_P(Swapped, ReturningStop, ::testing::ValuesIn(returning_stop_cases), CaseName{});

}  // namespace
