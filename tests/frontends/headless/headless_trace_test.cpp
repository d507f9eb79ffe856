// The headless runner's instruction trace: a line per instruction with the
// registers after it, the IRQs and the bank switches, from the pass asked
// for; a fatal stop ends it with the stopping instruction; it changes
// nothing in the run, and two runs write the same trace, with the debugger
// or without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"

namespace headless_trace_test {
namespace {

using test_support::PrintTo;

// A missing file also reads as "", so a test that expects an empty trace has to check separately
// that the file exists.
std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Line ends are dropped, and the one that closes the file adds no empty line, so back() is the
// last real line of a trace.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class HeadlessTrace : public ::testing::Test {
protected:
    // Installs the idle program but does not write it. Each test makes its changes first and then
    // writes the set, itself or through install_bank_switches.
    void SetUp() override { install_idle_program(roms); }

    // The options reach the shell as they are, so paths need their own quotes and a redirection
    // such as "< /dev/null" works.
    ProgramResult run(const std::string& options) const {
        return run_program(std::string(TORVEX_HEADLESS) + " -dir '" + roms.dir().string() + "' " + options);
    }

    std::string out(const std::string& name) const { return (roms.dir() / name).string(); }

    RomFixture roms;
};

TEST_F(HeadlessTrace, EachInstructionTheIrqAndTheBankSwitch) {
    // JMP $8300 / $8300: LDS #$1000 / LDA #3 / STA $7000 / ANDCC #$EF / JMP $8124
    roms.program(0x8000, {0x7E, 0x83, 0x00});
    roms.program(0x8300, {0x10, 0xCE, 0x10, 0x00, 0x86, 0x03, 0xB7, 0x70, 0x00, 0x1C, 0xEF, 0x7E, 0x81, 0x24});
    roms.write();
    // Two passes are enough: the first runs the start-up code, and the second brings the IRQ, its
    // routine and the return.
    const ProgramResult r = run("--frames 2 --trace '" + out("trace.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    // Reset leaves F and I set and the registers clear; the IRQ pushes twelve
    // bytes and sets E and I; INC takes $FF to zero.
    EXPECT_EQ(contents_of(out("trace.txt")),
              "     1 8000  7E 83 00       JMP   $8300              A=00 B=00 X=0000 Y=0000 U=0000 S=0000 DP=00 CC=50\n"
              "     1 8300  10 CE 10 00    LDS   #$1000             A=00 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=50\n"
              "     1 8304  86 03          LDA   #$03               A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=50\n"
              "     1 8306  B7 70 00       STA   $7000              A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=50\n"
              "     1 BANK  none -> 3\n"
              "     1 8309  1C EF          ANDCC #$EF               A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=40\n"
              "     1 830B  7E 81 24       JMP   $8124              A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=40\n"
              "     1 8124  20 00          BRA   $8126              A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=40\n"
              "     2 IRQ   -> 8200                                 A=03 B=00 X=0000 Y=0000 U=0000 S=0FF4 DP=00 CC=D0\n"
              "     2 8200  7C 00 20       INC   >$0020             A=03 B=00 X=0000 Y=0000 U=0000 S=0FF4 DP=00 CC=D4\n"
              "     2 8203  3B             RTI                      A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=C0\n"
              "     2 8126  20 FE          BRA   $8126              A=03 B=00 X=0000 Y=0000 U=0000 S=1000 DP=00 CC=C0\n");
}

TEST_F(HeadlessTrace, EachRegisterFieldShowsItsOwnRegister) {
    // JMP $8300 / $8300: LDS #$1000 / LDA #$0D / TFR A,DP / LDD #$0A0B /
    // LDX #$1111 / LDY #$2222 / LDU #$3333 / ANDCC #$EF / JMP $8124
    roms.program(0x8000, {0x7E, 0x83, 0x00});
    // Each register gets a value of its own, so two swapped columns would show. A is first used to
    // load DP with $0D and then overwritten by LDD, which leaves A, B and DP all different.
    roms.program(0x8300, {0x10, 0xCE, 0x10, 0x00, 0x86, 0x0D, 0x1F, 0x8B, 0xCC, 0x0A, 0x0B, 0x8E, 0x11, 0x11,
                          0x10, 0x8E, 0x22, 0x22, 0xCE, 0x33, 0x33, 0x1C, 0xEF, 0x7E, 0x81, 0x24});
    roms.write();
    const ProgramResult r = run("--frames 1 --trace '" + out("trace.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> lines = lines_of(contents_of(out("trace.txt")));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[7],
              "     1 8312  CE 33 33       LDU   #$3333             A=0A B=0B X=1111 Y=2222 U=3333 S=1000 DP=0D CC=50");
}

// JMP $8300 / $8300: LDS #$1000 / LDA #3 / STA $7000 / LDA #5 / STA $7000 /
// ANDCC #$EF / JMP $8124; the IRQ routine: INC $20 / LDA $20 / STA $7000 /
// RTI. Pass 1 switches to bank 3, then to 5; from $FF, the count at $20
// selects bank N - 2 in each pass N after it.
void install_bank_switches(RomFixture& roms) {
    roms.program(0x8000, {0x7E, 0x83, 0x00});
    roms.program(0x8300, {0x10, 0xCE, 0x10, 0x00, 0x86, 0x03, 0xB7, 0x70, 0x00, 0x86, 0x05, 0xB7, 0x70, 0x00, 0x1C,
                          0xEF, 0x7E, 0x81, 0x24});
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0xB7, 0x70, 0x00, 0x3B});
    // The set is written here, so callers run it straight away and must make any other change to
    // the program before calling this.
    roms.write();
}

// The options choose the passes to run and to trace. The lines are the whole BANK lines expected,
// in order, with the pass number at the front.
struct BankLinesCase {
    const char* name;
    std::string options;
    std::vector<std::string> bank_lines;
};

class HeadlessTraceBanks : public HeadlessTrace, public ::testing::WithParamInterface<BankLinesCase> {};

TEST_P(HeadlessTraceBanks, EachSwitchFromTheBankInPlace) {
    install_bank_switches(roms);
    const ProgramResult r = run(GetParam().options + " --trace '" + out("trace.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> bank_lines;
    for (const std::string& line : lines_of(contents_of(out("trace.txt")))) {
        // Keeps the BANK lines and drops the instructions and IRQs, so the comparison also fails
        // on a switch too many.
        if (line.find(" BANK ") != std::string::npos) bank_lines.push_back(line);
    }
    EXPECT_EQ(bank_lines, GetParam().bank_lines);
}

// A switch before the first traced pass is not in the trace, but the bank it
// left in place is where the next switch starts from.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeadlessTraceBanks,
    ::testing::Values(BankLinesCase{"FromTheFirstPass", "--frames 2",
                                    {"     1 BANK  none -> 3", "     1 BANK  3 -> 5", "     2 BANK  5 -> 0"}},
                      BankLinesCase{"FromALaterPass", "--frames 4 --trace-from 3",
                                    {"     3 BANK  0 -> 1", "     4 BANK  1 -> 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTrace, ATraceWhoseFirstPassIsNeverReachedIsEmpty) {
    install_bank_switches(roms);
    // The first traced pass, 10, lies beyond the last one run, 3. This is no error: the file is
    // still made.
    const ProgramResult r = run("--frames 3 --trace-from 10 --trace '" + out("trace.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(out("trace.txt")));
    EXPECT_EQ(contents_of(out("trace.txt")), "");
}

TEST_F(HeadlessTrace, StartsAtThePassAskedFor) {
    roms.write();
    const ProgramResult r = run("--frames 4 --trace-from 3 --trace '" + out("trace.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> lines = lines_of(contents_of(out("trace.txt")));
    // Each pass: the IRQ, INC, RTI and the idle loop's BRA.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].substr(0, 20), "     3 IRQ   -> 8200");
    EXPECT_EQ(lines[3].substr(0, 12), "     3 8126 ");
    EXPECT_EQ(lines[4].substr(0, 20), "     4 IRQ   -> 8200");
    EXPECT_EQ(lines[7].substr(0, 12), "     4 8126 ");
}

TEST_F(HeadlessTrace, FatalStopEndsWithTheStoppingInstruction) {
    // INC $20 / LDA $20 / CMPA #3 / BNE +1 / (illegal) / RTI: the fourth IRQ,
    // in pass 5, reaches the illegal byte.
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
    roms.write();
    // Without --frames the run goes on until the illegal byte. Pass 1 has no IRQ, so the fourth
    // one falls in pass 5.
    const ProgramResult r = run("--trace '" + out("trace.txt") + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    const std::vector<std::string> lines = lines_of(contents_of(out("trace.txt")));
    ASSERT_GE(lines.size(), 2u);
    // The illegal byte is listed as data, FCB, at its own address. A holds the count 3, and CC
    // still has the Z bit from CMPA, the reason BNE did not skip the byte. S shows that the
    // routine has not returned.
    EXPECT_EQ(lines.back(),
              "     5 820A  01             FCB   $01                A=03 B=00 X=0000 Y=0000 U=0000 S=0FF4 DP=00 CC=D4");
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 12), "     5 8208 ");
}

TEST(HeadlessTraceBoardTest, TwoRunsWriteTheSameTraceAndTheSameMemoryAsAnUntracedRun) {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's files.
    const std::string dir = std::filesystem::temp_directory_path() / ("torvex-trace-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The ROM folder's macro is a string literal, joined to its neighbours by the preprocessor's
    // rules for adjacent literals.
    const std::string run = std::string(TORVEX_HEADLESS) + " -dir '" TORVEX_BOARDTEST_ROM_DIR "' --frames 12";
    // Three runs of the same twelve passes: trace and memory, trace alone, memory alone. The first
    // is compared with each of the other two.
    ASSERT_EQ(run_program(run + " --trace " + dir + "/a.txt --dump-ram " + dir + "/a.bin").status, 0);
    ASSERT_EQ(run_program(run + " --trace " + dir + "/b.txt").status, 0);
    ASSERT_EQ(run_program(run + " --dump-ram " + dir + "/untraced.bin").status, 0);
    const std::string trace = contents_of(dir + "/a.txt");
    EXPECT_EQ(trace, contents_of(dir + "/b.txt"));
    // Two empty traces would also be equal, so the trace must hold at least one IRQ and one bank
    // switch.
    EXPECT_NE(trace.find("IRQ   -> "), std::string::npos);
    EXPECT_NE(trace.find(" BANK  "), std::string::npos);
    EXPECT_EQ(contents_of(dir + "/a.bin"), contents_of(dir + "/untraced.bin"));
    std::filesystem::remove_all(dir);
}

// A debugger session and the stops it must show. Each script ends with a g that has no breakpoint
// or watchpoint left to meet, so that the run reaches its last pass and the trace is complete.
struct DebuggedTraceCase {
    const char* name;
    // The debugger's script over the board test's symbols; the run goes on
    // to its last pass after it.
    std::vector<std::string> script;
    // The stops the transcript shows, in this order.
    std::vector<std::string> stops;
};

class HeadlessTraceWithTheDebugger : public ::testing::TestWithParam<DebuggedTraceCase> {};

// Stops that change nothing leave the same instructions run: the trace holds
// each once, in the order it ran, whatever stopped before it.
TEST_P(HeadlessTraceWithTheDebugger, IsTheTraceOfTheRunWithoutIt) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("torvex-debugged-trace-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream script(dir + "/script.txt");
    // The symbols have to be loaded first: the scripts name places such as IRQ, SCROLL and
    // BANKREG.
    script << "symbols " << TORVEX_BOARDTEST_SYMBOLS << '\n';
    for (const std::string& line : GetParam().script) script << line << '\n';
    // Without the close, part of the script could still be in the stream's buffer when the runner
    // reads the file.
    script.close();
    const std::string run = std::string(TORVEX_HEADLESS) + " -dir '" TORVEX_BOARDTEST_ROM_DIR "' --frames 12";
    ASSERT_EQ(run_program(run + " --trace " + dir + "/plain.txt").status, 0);
    const ProgramResult debugged =
        run_program(run + " --trace " + dir + "/debugged.txt --debug-script " + dir + "/script.txt < /dev/null");
    ASSERT_EQ(debugged.status, 0) << debugged.output;
    const std::string plain = contents_of(dir + "/plain.txt");
    // Makes sure that the comparison covers a real stretch of execution and not two short or empty
    // traces.
    EXPECT_GT(lines_of(plain).size(), 1000u);
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, so that a failure prints the debugger's
    // transcript and not two traces of over a thousand lines.
    EXPECT_TRUE(contents_of(dir + "/debugged.txt") == plain) << debugged.output;
    // Looks for each stop after the start of the one before, which checks the order. Moving on by
    // one character makes a repeated stop, such as breakpoint 1 met twice, need a second
    // occurrence.
    std::size_t at = 0;
    for (const std::string& stop : GetParam().stops) {
        at = debugged.output.find(stop, at);
        ASSERT_NE(at, std::string::npos) << stop << " in " << debugged.output;
        ++at;
    }
    std::filesystem::remove_all(dir);
}

// A stop that begins with "(debug) g" ties the message to the command that ran into it, so a
// breakpoint number printed when it was set does not count.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessTraceWithTheDebugger,
    ::testing::Values(
        DebuggedTraceCase{"RunOnAtOnce", {"g"}, {"stopped before the first pass"}},
        DebuggedTraceCase{"BreakpointsMetAndCleared",
                          {"bp IRQ", "g", "g", "bp SCROLL", "g", "bpclear", "g"},
                          {"(debug) g\nbreakpoint 1", "(debug) g\nbreakpoint 1", "(debug) g\nbreakpoint 2"}},
        DebuggedTraceCase{"StepsOversOutsAndFrames",
                          {"s 50", "o 20", "bp IRQ", "g", "bpclear", "out", "f 3", "g"},
                          {"step done", "over done", "breakpoint 1", "the subroutine has returned", "end of pass"}},
        DebuggedTraceCase{"AWatchpointMet",
                          {"wp BANKREG,w", "g", "history 5", "wpclear", "g"},
                          {"(debug) g\nwatchpoint 1: "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTrace, TheDebuggersTraceCommandLeavesTheRunnersTraceAlone) {
    roms.write();
    // Both "trace FILE" and "trace off" would take the trace away from --trace, so both must be
    // refused. The g then lets the run finish.
    std::ofstream(out("script.txt")) << "trace " << out("other.txt") << "\ntrace off\ng\n";
    const ProgramResult r =
        run("--frames 3 --trace '" + out("trace.txt") + "' --debug-script '" + out("script.txt") + "' < /dev/null");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string refusal = "error: --trace writes the trace until the run ends\n";
    const std::size_t first = r.output.find(refusal);
    ASSERT_NE(first, std::string::npos) << r.output;
    // Starts one past the first refusal, so a second one is required, that of "trace off".
    EXPECT_NE(r.output.find(refusal, first + 1), std::string::npos) << "trace off too: " << r.output;
    EXPECT_FALSE(std::filesystem::exists(out("other.txt")));
    const std::vector<std::string> lines = lines_of(contents_of(out("trace.txt")));
    ASSERT_FALSE(lines.empty());
    // The trace spans the whole run, from the first instruction at $8000 to the idle loop in pass
    // 3, so the refused commands neither cut it nor restarted it.
    EXPECT_EQ(lines.front().substr(0, 12), "     1 8000 ");
    EXPECT_EQ(lines.back().substr(0, 12), "     3 8126 ");
}

// The expected text is searched for anywhere in the output, not just at its start: in the usage
// cases the reason comes before it.
struct TraceOptionCase {
    const char* name;
    std::string options;
    int status;
    std::string output_start;
};

class HeadlessTraceOptions : public HeadlessTrace, public ::testing::WithParamInterface<TraceOptionCase> {};

TEST_P(HeadlessTraceOptions, BadOrUnwritable) {
    roms.write();
    const ProgramResult r = run("--frames 1 " + GetParam().options);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.output.find(GetParam().output_start), std::string::npos) << r.output;
}

// Mistakes on the command line end with status 2 and the usage. A trace file that cannot be made
// is an output failure, status 3, with its own message.
INSTANTIATE_TEST_SUITE_P(
    Options, HeadlessTraceOptions,
    ::testing::Values(TraceOptionCase{"NoFile", "--trace", 2, "usage: torvex-headless"},
                      TraceOptionCase{"PassZero", "--trace-from 0 --trace t.txt", 2, "usage: torvex-headless"},
                      TraceOptionCase{"PassNotANumber", "--trace-from x --trace t.txt", 2, "usage: torvex-headless"},
                      TraceOptionCase{"FolderMissing", "--trace /nonexistent/trace.txt", 3,
                                      "torvex-headless: cannot write /nonexistent/trace.txt\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnwrittenTraceCase {
    const char* name;
    std::string options;  // with the debugger's script, SCRIPT
    std::string failure;  // the one message of the trace
};

class HeadlessUnwrittenTrace : public HeadlessTrace, public ::testing::WithParamInterface<UnwrittenTraceCase> {};

TEST_P(HeadlessUnwrittenTrace, LeavesTheOtherOutputsWrittenAndEndsWithStatusThree) {
    roms.write();
    // The script is written for both cases, though just the one with SCRIPT in its options reads
    // it. The debugger opens its trace on /dev/full, where each write fails, runs on and quits
    // before the five passes are over.
    std::ofstream(out("script.txt")) << "trace /dev/full\nframe 3\nquit\n";
    std::string options = GetParam().options;
    if (const std::size_t script = options.find("SCRIPT"); script != std::string::npos) {
        options.replace(script, 6, "'" + out("script.txt") + "'");
    }
    // Three more outputs are asked for, to show that a failed trace does not stop them, even when
    // the debugger's quit ends the run.
    const ProgramResult r = run("--frames 5 " + options + " --save-state '" + out("s.state") + "' --screenshot '" +
                                out("s.png") + "' --dump-ram '" + out("s.bin") + "' < /dev/null");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_TRUE(std::filesystem::exists(out("s.state")));
    EXPECT_TRUE(std::filesystem::exists(out("s.png")));
    EXPECT_EQ(std::filesystem::file_size(out("s.bin")), 65536u);
    // First and last occurrence in the same place means there is no second message. That also
    // holds when there is none at all, which the next check rules out.
    EXPECT_EQ(r.output.find(GetParam().failure), r.output.rfind(GetParam().failure)) << r.output;
    EXPECT_NE(r.output.find(GetParam().failure), std::string::npos) << r.output;
    // out("") is the ROM folder with a slash at the end, so this finds a complaint about any of
    // the three good outputs.
    EXPECT_EQ(r.output.find("cannot write " + out("")), std::string::npos) << r.output;
}

// The runner's own trace is reported by its path, the debugger's in words without one. Both end
// with status 3.
INSTANTIATE_TEST_SUITE_P(
    Traces, HeadlessUnwrittenTrace,
    ::testing::Values(UnwrittenTraceCase{"TheRunnersTrace", "--trace /dev/full",
                                         "torvex-headless: cannot write /dev/full\n"},
                      UnwrittenTraceCase{"TheDebuggersTrace", "--debug-script SCRIPT",
                                         "torvex-headless: the debugger's trace could not be written\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace headless_trace_test
