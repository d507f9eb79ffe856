// The report of a fatal stop, byte for byte, and the exit status it gives.
#include <gtest/gtest.h>

#include <string>

#include "cpu/control_ops.hpp"
#include "cpu/cpu_fixture.hpp"
#include "services/session/fatal_stop_report.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"

namespace fatal_stop_report_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// The whole report, byte for byte.
struct ReportCase {
    const char* name;
    // The registers before the code runs, not those in the report: the load in the first case
    // changes A's flags and the PC first.
    Registers state;
    // Placed at state.pc; its last byte is the one that the report names as illegal.
    Bytes code;
    uint16_t irq_vector;
    const char* text;
    int status;  // the byte, but never 0: a stop is never a success
};

class Report : public CpuTableTest<ReportCase> {};

TEST_P(Report, PrintsTheExactText) {
    const ReportCase& c = GetParam();
    cpu_reset();
    // The vector is stored high byte first, so 0xC012 becomes 0xC0, 0x12.
    place(IRQ_VECTOR, {static_cast<uint8_t>(c.irq_vector >> 8), static_cast<uint8_t>(c.irq_vector)});
    place(c.state.pc, c.code);
    set_registers(c.state);
    cpu_execute(10);
    // Without a stop there is nothing to report, so the test ends here.
    ASSERT_TRUE(fatal_stop.stopped);
    test_support::WrittenText out;
    EXPECT_EQ(report_fatal_stop(out.stream()), c.status);
    EXPECT_EQ(out.text(), c.text);
}

// In the first case CC 0xA1 holds E, H and C; loading 0 adds Z, which prints as "E H  Z C" with a
// blank for each clear flag. The PC is one past the illegal byte: 0x0100 + 3 = 0x103. In the last
// case that byte is 0, so the status is 255.
const ReportCase report_cases[] = {
    {"FlagsOfThePrecedingLoad",
     {.b = 0xAB, .dp = 0x07, .cc = 0xA1, .x = 0x1234, .y = 0xFFFF, .u = 0x0000, .s = 0x8000, .pc = 0x0100},
     {0x86, 0x00, 0x01},
     0xC012,
     "Op ilegal = 1\n"
     "A=    0 B=   AB DP=    7\n"
     "X= 1234 Y= FFFF U =    0 S= 8000\n"
     "PC= 103 CC=E H  Z C\tIRQ=C012",
     0x01},
    {"EveryFlagSet",
     {.a = 0xFF, .b = 0x01, .dp = 0xFF, .cc = 0xFF, .x = 0x000F, .y = 0x00F0, .u = 0x0F00, .s = 0xF000, .pc = 0xABCD},
     {0x1F, 0x81},
     0x0000,
     "Op ilegal = 81\n"
     "A=   FF B=    1 DP=   FF\n"
     "X=    F Y=   F0 U =  F00 S= F000\n"
     "PC=ABCF CC=EFHINZVC\tIRQ=0",
     0x81},
    {"NoFlagSet",
     {.pc = 0x0000},
     {0x34, 0x00},
     0x0008,
     "Op ilegal = 0\n"
     "A=    0 B=    0 DP=    0\n"
     "X=    0 Y=    0 U =    0 S=    0\n"
     "PC=   2 CC=        \tIRQ=8",
     255},
};

INSTANTIATE_TEST_SUITE_P(Dump, Report, ::testing::ValuesIn(report_cases), CaseName{});

}  // namespace
}  // namespace fatal_stop_report_test
