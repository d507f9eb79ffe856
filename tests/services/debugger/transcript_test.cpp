// The console debugger of the headless runner, scripted over the board-test
// program with its symbols: what each script's transcript must hold. A
// {NAME} or {NAME+N} of a script's line or of a fragment is the symbol's
// address (N bytes on) as four hexadecimal digits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/boardtest_symbols.hpp"
#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace debugger_transcript_test {
namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;

// Replaces the placeholders from left to right. The search goes on from the place of the last
// replacement, which now holds only hexadecimal digits, so no placeholder is expanded twice. With
// FRAMES at $0040, for instance, "{FRAMES+1} 34" becomes "0041 34". A brace always opens a
// placeholder, so a script line cannot hold a literal one.
std::string with_addresses(std::string text) {
    // Read once for the whole test program, at the first call.
    static const auto symbols = test_support::read_boardtest_symbols();
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        const std::string name = text.substr(open + 1, close - open - 1);
        const std::size_t plus = name.find('+');
        // Without a plus sign, plus is npos and substr gives the whole name.
        const auto found = symbols.find(name.substr(0, plus));
        EXPECT_NE(found, symbols.end()) << text;
        // EXPECT_NE only records the failure. The return keeps the end iterator from being
        // dereferenced below, and the loop from finding the same brace again for ever.
        if (found == symbols.end()) return text;
        // The offset is decimal, unlike the address it is added to: {NAME+10} is ten bytes on.
        const int offset = plus == std::string::npos ? 0 : std::stoi(name.substr(plus + 1));
        char digits[8];
        // Upper case and padded to four digits, because the fragments are compared with the
        // transcript character by character.
        std::snprintf(digits, sizeof digits, "%04X", found->second + offset);
        text.replace(open, close - open + 1, digits);
    }
    return text;
}

// Gives each test a folder of its own and runs the headless program as a separate process over it,
// so that no breakpoint, display or cheat passes from one script to the next. What a test needs to
// see must therefore be in the transcript, the exit status or a file the script wrote.
class DebuggerTranscript : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string of
        // its own; the folder's path is copied from it before it goes out of scope.
        std::string pattern = (fs::temp_directory_path() / "torvex-debugger-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // With an error code, a removal that fails does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The transcript of SCRIPT (the symbols read first, a quit last unless
    // standard input is to give the lines that follow, from INPUT).
    ProgramResult debug(const std::vector<std::string>& script, const std::string& input = {}) const {
        const fs::path path = folder / "script.txt";
        std::ofstream file(path);
        // Before the script's own lines, so that these can use names such as SCROLL in their
        // expressions.
        file << "symbols " << TORVEX_BOARDTEST_SYMBOLS << '\n';
        // Names outside braces go to the debugger as they are and test its own lookup. Braces
        // serve where a command is given plain digits, as in "cheat add {FRAMES} 12".
        for (const std::string& line : script) file << with_addresses(line) << '\n';
        // When the script ends without a quit, the console reads on from standard input, so a
        // non-empty INPUT must bring its own quit.
        if (input.empty()) file << "quit\n";
        // The stream lives until the function returns, after the run; without the close, the last
        // lines could still be in its buffer when the runner reads the script.
        file.close();
        const fs::path input_path = folder / "input.txt";
        // Written even when INPUT is empty, so that the runner's standard input is a file and
        // never the terminal of whoever runs the tests. Binary mode passes on zero bytes and line
        // ends unchanged.
        std::ofstream(input_path, std::ios::binary) << input;
        return run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR + "' --debug-script '" +
                           path.string() + "' < '" + input_path.string() + "'");
    }

    // Every call of debug() writes script.txt and input.txt here afresh, so a test that runs two
    // scripts keeps only the files of the second.
    fs::path folder;
};

// The console echoes each script line after its prompt, so a fragment that begins with "(debug) "
// and the command ties an answer to the command that gave it. The script leaves out the symbols
// and quit lines, which debug() adds.
struct TranscriptCase {
    const char* name;
    std::vector<std::string> script;
    // In this order, each after the one before.
    std::vector<std::string> fragments;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class DebuggerScript : public DebuggerTranscript, public ::testing::WithParamInterface<TranscriptCase> {};

TEST_P(DebuggerScript, LeavesItsTranscript) {
    const ProgramResult result = debug(GetParam().script);
    EXPECT_EQ(result.status, 0) << result.output;
    // Each search starts where the last match ended. This is what lets two equal fragments, such
    // as the echoes of a dump given twice, stand for the first and the second answer; text between
    // the fragments is free to change.
    std::size_t at = 0;
    for (const std::string& fragment : GetParam().fragments) {
        const std::string wanted = with_addresses(fragment);
        const std::size_t found = result.output.find(wanted, at);
        // An assertion, because npos plus the fragment's length would wrap round to a small
        // offset, and the fragments after it would be sought from the wrong place.
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << wanted << "\n" << result.output;
        at = found + wanted.size();
    }
}

// Numbers are hexadecimal unless marked with #: "r A=#10" shows A=0A, and "poke #66" shows 42. The
// limits in the error texts follow from the 16-bit addresses: from $FFF0, $10000 - $FFF0 = 16
// bytes are left. In the search case, $1000 bytes hold 4095 words, one fewer than the bytes, since
// a word needs two. There "f #100" runs a hundred passes, which takes the counter from $00CB to
// $012F (203 + 100 = 303).
INSTANTIATE_TEST_SUITE_P(
    BoardTest, DebuggerScript,
    ::testing::Values(
        TranscriptCase{
            "BreakpointStopsBeforeTheRoutinesFirstInstruction",
            {"bp SCROLL", "bplist", "g", "history 1"},
            {"breakpoint 1 at ${SCROLL}\n", "  1  ${SCROLL}  SCROLL\n", "(debug) g\nbreakpoint 1 at ${SCROLL}\n",
             " PC={SCROLL} ", "SCROLL:\n  {SCROLL}  ", "(debug) history 1\n", "JSR   ${SCROLL}  ; SCROLL\n"}},
        TranscriptCase{
            "OutReturnsToTheCallerAndOverRunsTheNextCallWhole",
            {"bp SCROLL", "g", "bpclear", "out", "o", "s"},
            {"(debug) out\nout: the subroutine has returned\n", "JSR   ${PALANIM}  ; PALANIM\n",
             "(debug) o\nover done\n", "JSR   ${SHOWIN}  ; SHOWIN\n", "(debug) s\nstep done\n", " PC={SHOWIN} "}},
        // The first store switches in bank 0 (no bank before), the second
        // bank 1; the register then holds the bank's number.
        TranscriptCase{"WriteWatchpointStopsAfterTheStoreToTheBankRegister",
                       {"wp BANKREG,w", "wplist", "g", "g", "history 1"},
                       {"watchpoint 1 at $7000, w\n", "  1  $7000 w  BANKREG\n",
                        "(debug) g\nwatchpoint 1: ${BANKLP} wrote $7000: 00 -> 00\n",
                        "(debug) g\nwatchpoint 1: ${BANKLP} wrote $7000: 00 -> 01\n", " B=01 ",
                        "(debug) history 1\nBANKLP:\n", "STB   $7000  ; BANKREG\n"}},
        // The inputs are read through a table of their addresses.
        TranscriptCase{"ReadWatchpointStopsAfterTheInstructionThatReadTheInput",
                       {"wp CTL2,r", "g", "history 1", "wpclear 5", "wpclear", "wplist"},
                       {"watchpoint 1 at $0012, r\n", "(debug) g\nwatchpoint 1: $", " read $0012: FF\n",
                        "(debug) history 1\n", "LDA   [,Y++]\n", "(debug) wpclear 5\nerror: no watchpoint 5\n",
                        "(debug) wplist\nno watchpoints\n"}},
        TranscriptCase{"ConditionalBreakpointWaitsForItsCondition",
                       {"bp IRQ, w@FRAMES == #3", "g", "m FRAMES,2"},
                       {"breakpoint 1 at ${IRQ}\n", "(debug) g\nbreakpoint 1 at ${IRQ}\n", "  {FRAMES}  00*03*"}},
        // FRAMES reaches 3 at the fourth interrupt: the division by zero stops
        // there, and the stop says why, as a condition that holds would not.
        TranscriptCase{"BreakpointConditionThatCannotBeEvaluatedStopsSayingWhy",
                       {"bp IRQ, 1/(w@FRAMES-3)", "g", "m FRAMES,2"},
                       {"breakpoint 1 at ${IRQ}\n", "(debug) g\nbreakpoint 1 at ${IRQ}\n",
                        "the condition could not be evaluated: division by zero, column 3 of \"1/(w@FRAMES-3)\"\n",
                        "  {FRAMES}  00*03*"}},
        TranscriptCase{"WatchpointConditionThatCannotBeEvaluatedStopsSayingWhy",
                       {"wp FRAMES+1,w, 1/(b@(FRAMES+1)-3)", "g", "m FRAMES,2"},
                       {"(debug) g\nwatchpoint 1: $", " -> 03\n",
                        "the condition could not be evaluated: division by zero, column 3 of \"1/(b@(FRAMES+1)-3)\"\n",
                        "  {FRAMES}  00*03*"}},
        TranscriptCase{"RegistersSetAreTheOnesTheMachineRunsWith",
                       {"r A=#10,X=$1234,C=1", "r PC=INIT", "s"},
                       {"A=0A B=00 X=1234 ", "-I---C)\n", " PC={INIT} ", "step done\n", " S=1000 "}},
        TranscriptCase{"PokedBytesShowInTheDump",
                       {"poke $100, 1,2,$41,#66", "m $100,4"},
                       {"(debug) m $100,4\n  0100  01*02*41*42*", "..AB\n"}},
        TranscriptCase{"FatalStopIsCaughtAtItsInstruction",
                       {"poke SCROLL+3, $01", "g", "r PC=SCROLL", "bp SCROLL+3", "g", "history 2"},
                       {"(debug) g\nfatal stop: no routine for byte $01 at $", "FCB   $01\n",
                        "(debug) g\nbreakpoint 1 at $", "(debug) history 2\n", "INC   ${BGSCRX}  ; BGSCRX\n"}},
        TranscriptCase{
            "ErrorsAreReportedAndTheConsoleGoesOn",
            {"frob", "bp nowhere", "bp 1 +", "r Q=1", "r X", "r cc", "m 10000,4", "bp 10000", "m FFF0,#32",
             "poke FFFF,1,2", "wp FFFE,4,w", "s 0", "m 0,#65537", "bpclear 7", "stateload /nonexistent/x", "r"},
            {"(debug) frob\nerror: unknown command \"frob\" (help lists them)\n",
             "(debug) bp nowhere\nerror: unknown name, column 1 of \"nowhere\"\n",
             "(debug) bp 1 +\nerror: value expected, column 4 of \"1 +\"\n",
             "(debug) r Q=1\nerror: no register \"Q\"\n", "(debug) r X\nerror: expected = after X\n",
             "(debug) r cc\nerror: expected = after cc\n",
             "(debug) m 10000,4\nerror: the address $10000 (\"10000\") is past $FFFF\n",
             "(debug) bp 10000\nerror: the address $10000 (\"10000\") is past $FFFF\n",
             "(debug) m FFF0,#32\nerror: $FFF0,32 runs past $FFFF (at most 16 from there)\n",
             "(debug) poke FFFF,1,2\nerror: $FFFF,2 runs past $FFFF (at most 1 from there)\n",
             "(debug) wp FFFE,4,w\nerror: $FFFE,4 runs past $FFFF (at most 2 from there)\n",
             "(debug) s 0\nerror: the count is at least 1\n", "(debug) m 0,#65537\nerror: the count is at most 65536\n",
             "(debug) bpclear 7\nerror: no breakpoint 7\n",
             "(debug) stateload /nonexistent/x\nerror: /nonexistent/x: no such file, or not a regular file\n",
             "(debug) r\nA=00 B=00 "}},
        // Bytes of a path that would act on the terminal are shown as \xHH.
        TranscriptCase{"PathsAreShownEscaped",
                       {"statesave /nonexistent/\x1B[2J", "symbols /nonexistent/\xC2\x9B",
                        "trace /nonexistent/a\xC3\xB1o/\x7F"},
                       {"error: /nonexistent/\\x1B[2J cannot be written\n",
                        "error: /nonexistent/\\xC2\\x9B cannot be read\n",
                        "error: /nonexistent/a\xC3\xB1o/\\x7F cannot be written\n"}},
        // So are those of the lines echoed and of an expression quoted in an error.
        TranscriptCase{"LinesAndExpressionsAreShownEscaped",
                       {"bp \x1B[2J", "r A=\xC2\x9B"},
                       {"(debug) bp \\x1B[2J\nerror: ", " of \"\\x1B[2J\"\n", "(debug) r A=\\xC2\\x9B\nerror: ",
                        " of \"\\xC2\\x9B\"\n"}},
        // The history holds what ran however it ran: here a free run of two
        // passes, which ends in the idle loop.
        TranscriptCase{"HistoryHoldsTheInstructionsOfAFreeRun",
                       {"history", "f 2", "history 3"},
                       {"(debug) history\nno instruction has run yet\n", "(debug) history 3\n", "RUN:\n",
                        "BRA   ${IDLE}  ; IDLE\n(debug) "}},
        TranscriptCase{"EmptyLineRepeatsTheStep",
                       {"bp IRQ", "g", "bpclear", "s", ""},
                       {"(debug) s\nstep done\n", "ADDD  #$0001\n", "(debug) \nstep done\n", "STD   <$40\n"}},
        TranscriptCase{"EmptyLineAndDumpWithoutAnAddressGoOnFromTheLastDump",
                       {"m 100,4", "", "m", "dump 200", "m"},
                       {"(debug) m 100,4\n  0100  ", "(debug) \n  0104  ", "(debug) m\n  0108  ",
                        "(debug) dump 200\n  0200  ", "  0230  ", "(debug) m\n  0240  ", "  0270  "}},
        TranscriptCase{"EmptyLineAndDasmWithoutAnAddressGoOnFromTheLastListing",
                       {"u IRQ,2", "", "u"},
                       {"(debug) u IRQ,2\nIRQ:\n  {IRQ}  ", "ADDD  #$0001\n(debug) \n", "STD   <$40\n",
                        "JSR   ${BANKS}  ; BANKS\n(debug) u\n", "JSR   ${SCROLL}  ; SCROLL\n"}},
        // A stop lists from PC again.
        TranscriptCase{"DasmWithoutAnAddressListsFromTheStop",
                       {"u IRQ,1", "s", "u"},
                       {"(debug) s\nstep done\n", "(debug) u\nINIT:\n  {INIT}  "}},
        TranscriptCase{"CommandsRegistersAndSymbolsAreTakenInEitherCase",
                       {"BP irq", "Bplist", "G", "Regs A=#1,Pc=Irq", "U IRQ,1"},
                       {"(debug) BP irq\nbreakpoint 1 at ${IRQ}\n", "  1  ${IRQ}  IRQ\n",
                        "(debug) G\nbreakpoint 1 at ${IRQ}\n", "(debug) Regs A=#1,Pc=Irq\nA=01 ",
                        " PC={IRQ} ", "(debug) U IRQ,1\nIRQ:\n"}},
        TranscriptCase{"HelpTellsOfACommandsFormsAndOfTheExpressions",
                       {"help wp", "help expressions", "help frob"},
                       {"(debug) help wp\n  wpset ", "    wpset ADDR,LEN,KIND,COND ", "  example: wp FRAMES,2,w",
                        "(debug) help expressions\n", "  numbers ", "  memory     b@ADDR ", "  operators ", "||\n",
                        "(debug) help frob\nerror: unknown command \"frob\""}},
        // Words that grow each pass, then the one that grew in the first
        // instructions of the interrupt routine: the counter and the word
        // its low byte begins, which falls when that byte goes round.
        TranscriptCase{"MemorySearchFindsTheFrameCounterFromItsChangesAlone",
                       {"f 3", "search start 0,1000 16", "f", "search next increased", "f",
                        "search next increased", "s 3", "search next increased", "search list", "f #100",
                        "search next increased", "f #100", "search next increased", "f #100",
                        "search next increased", "search list", "search undo"},
                       {"(debug) search start 0,1000 16\nsearch: 4095 candidates of 16 bits in $0000-$0FFF\n",
                        "(debug) s 3\n", "(debug) search next increased\nsearch: 2 left\n",
                        "(debug) search list\n  ${FRAMES}  0003 -> 0004  FRAMES\n  $", "  0300 -> 0400\n(debug) ",
                        "(debug) search next increased\nsearch: 1 left\n",
                        "(debug) search list\n  ${FRAMES}  00CB -> 012F  FRAMES\n(debug) search undo\n"
                        "search: 2 left, as before the last narrowing\n"}},
        // A byte changed since the stop before is followed by '*', as is an
        // expression's value; the first instruction of the interrupt
        // routine changes neither.
        TranscriptCase{"DisplaysAreShownAfterEveryStopTheirChangesMarked",
                       {"f 3", "display w@FRAMES", "display dump FRAMES,4", "display", "f", "m FRAMES,4", "undisplay 1",
                        "s", "undisplay 7", "undisplay", "display"},
                       {"(debug) display w@FRAMES\n1: w@FRAMES = $0001 (#1)\n",
                        "(debug) display dump FRAMES,4\n2: dump FRAMES,#4\n  {FRAMES}  00*01*00*01* ",
                        "(debug) display\n1: w@FRAMES\n2: dump FRAMES,#4\n(debug) f\n",
                        "1: w@FRAMES = $0002 (#2) *\n2: dump FRAMES,#4\n  {FRAMES}  00 02*00 02* ",
                        "(debug) m FRAMES,4\n  {FRAMES}  00 02*00 02* ", "(debug) s\nstep done\n",
                        "ADDD  #$0001\n2: dump FRAMES,#4\n  {FRAMES}  00 02 00 02  ",
                        "(debug) undisplay 7\nerror: no display 7\n(debug) undisplay\n(debug) display\nno displays\n"}},
        // The cheats are written after each pass: at the interrupt routine's
        // first instruction the counter holds their value, pass after pass,
        // and once they are cleared the routine's count goes on from it.
        TranscriptCase{"CheatHoldsTheFrameCounterUntilCleared",
                       {"cheat list", "cheat add {FRAMES} 12 + {FRAMES+1} 34", "cheat add 1800 1 IF {FRAMES} >= 12",
                        "cheat list", "bp IRQ", "g", "m FRAMES,2", "g", "m FRAMES,2", "m 1800,1", "cheat clear", "cheat list",
                        "g", "g", "m FRAMES,2"},
                       {"(debug) cheat list\nno cheats\n",
                        "(debug) cheat add {FRAMES} 12 + {FRAMES+1} 34\n  1  ${FRAMES} $12\n  2  ${FRAMES+1} $34\n",
                        "  3  $1800 $01 IF ${FRAMES} >= $12\n",
                        "(debug) cheat list\n  1  ${FRAMES} $12\n  2  ${FRAMES+1} $34\n"
                        "  3  $1800 $01 IF ${FRAMES} >= $12\n",
                        "(debug) m FRAMES,2\n  {FRAMES}  12*34*", "(debug) m FRAMES,2\n  {FRAMES}  12 34 ",
                        "(debug) m 1800,1\n  1800  01 ",
                        "(debug) cheat clear\ncheats cleared\n", "(debug) cheat list\nno cheats\n",
                        "(debug) m FRAMES,2\n  {FRAMES}  12 36*"}},
        TranscriptCase{"CheatErrorsNameTheWordAtFault",
                       {"cheat add 40", "cheat add 40 1 IF 41 = 2", "cheat add ; nothing", "cheat remove 1",
                        "cheat List"},
                       {"(debug) cheat add 40\nerror: no value after '40' (ADDR VALUE)\n",
                        "(debug) cheat add 40 1 IF 41 = 2\nerror: '=' is not a comparison (==, !=, <, >, <= or >=)\n",
                        "(debug) cheat add ; nothing\nerror: usage: cheat add CODE | cheat list | cheat clear\n",
                        "(debug) cheat remove 1\nerror: usage: cheat add CODE | cheat list | cheat clear\n",
                        "(debug) cheat List\nno cheats\n"}},
        // The first pass initialises with the interrupt masked; each one after counts.
        TranscriptCase{"FrameRunsToTheEndOfThePass",
                       {"f 3", "m FRAMES,2", "f 2", "m FRAMES,2"},
                       {"(debug) f 3\nend of pass\n", "IDLE:\n", "  {FRAMES}  00*01*", "(debug) f 2\nend of pass\n",
                        "  {FRAMES}  00 03*"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line is at most 4,096 bytes, from the script or from standard input; a
// longer one is refused, its rest skipped, and the lines after it run.
struct LongLineCase {
    const char* name;
    std::vector<std::string> script;
    // When this is empty, debug() ends the script with a quit; otherwise the text must contain
    // one, after the lines under test.
    std::string input;
    std::string fragment;
};

class DebuggerLongLine : public DebuggerTranscript, public ::testing::WithParamInterface<LongLineCase> {};

// The same reading is tested by both ways in: a long line in the script, or an empty script whose
// end sends the console to standard input.
TEST_P(DebuggerLongLine, IsRefusedAndTheConsoleReadsOn) {
    const ProgramResult result = debug(GetParam().script, GetParam().input);
    EXPECT_EQ(result.status, 0) << result.output;
    // Only the start of the output is shown, since a run that echoed the megabyte line would flood
    // the test's log.
    EXPECT_NE(result.output.find(GetParam().fragment), std::string::npos) << result.output.substr(0, 2000);
}

// Nothing of a refused line is echoed, hence the line end right after the prompt. The bplist that
// follows shows that its beginning was not run either: "bp 8000" would have left a breakpoint to
// list.
const std::string REFUSED =
    "(debug) \nerror: a line is at most 4096 bytes; this one is not run\n(debug) bplist\nno breakpoints\n";
// The command's 6 characters and 4090 spaces make exactly 4096 bytes, the longest line taken; the
// line end is not counted. The refused lines put "bp 8000", 7 characters, before as many spaces
// and so have 4097.
const std::string LINE_OF_THE_BOUND = "bplist" + std::string(4090, ' ');

// A megabyte is 256 times the bound. REFUSED allows one error and then the next command, so the
// case fails if the rest of the line is read as further lines instead of being skipped to its end.
INSTANTIATE_TEST_SUITE_P(
    Lines, DebuggerLongLine,
    ::testing::Values(
        LongLineCase{"ScriptLineOverTheBound", {"bp 8000" + std::string(4090, ' '), "bplist"}, "", REFUSED},
        LongLineCase{"InputLineOfTheBound", {}, LINE_OF_THE_BOUND + "\nquit\n",
                     "(debug) " + LINE_OF_THE_BOUND + "\nno breakpoints\n"},
        LongLineCase{"InputLineOneByteOver", {}, "bp 8000" + std::string(4090, ' ') + "\nbplist\nquit\n", REFUSED},
        LongLineCase{"InputLineOfAMegabyteOfZeros", {}, std::string(1 << 20, '\0') + "\nbplist\nquit\n", REFUSED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebuggerTranscript, ScriptOverSixteenMegabytesIsRefusedBeforeTheRun) {
    const fs::path script = folder / "huge.txt";
    std::ofstream(script) << "quit\n";
    // The file grows with zero bytes to 16777217, one more than the bound. Its first line is a
    // quit, so a runner that went ahead and read it would have a way to end.
    fs::resize_file(script, (std::size_t{16} << 20) + 1);
    const ProgramResult result = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                             "' --debug-script '" + script.string() + "' < /dev/null");
    EXPECT_EQ(result.status, 2);
    // The whole output is compared, not a part of it, which shows that no prompt or other text
    // came before the refusal.
    EXPECT_EQ(result.output, "torvex-headless: " + script.string() +
                                 ": larger than 16 MB (16777216 bytes), the most a debugger's script may be\n");
}

TEST_F(DebuggerTranscript, StateSavedThenLoadedGivesTheSameRegisters) {
    const std::string state = (folder / "stopped.state").string();
    // The state is saved at the second stop at IRQ. The seven steps then move the machine on, so
    // that the second "r" can only match the first if the load put the registers back.
    const ProgramResult result =
        debug({"bp IRQ", "g", "g", "statesave " + state, "r", "s 7", "stateload " + state, "r"});
    EXPECT_EQ(result.status, 0) << result.output;
    // The line end belongs to the marker: it keeps out longer commands that begin with the same
    // letter.
    const std::string marker = "(debug) r\n";
    const std::size_t first = result.output.find(marker);
    // If the first echo is missing, first + 1 wraps to 0 and this search fails as well, so the one
    // assertion below covers both.
    const std::size_t second = result.output.find(marker, first + 1);
    ASSERT_NE(second, std::string::npos) << result.output;
    // Takes the echo and the first line of the answer, without its line end; both pieces start
    // with the same echo, so a difference lies in the registers.
    const std::string saved = result.output.substr(first, result.output.find('\n', first + marker.size()) - first);
    const std::string loaded = result.output.substr(second, result.output.find('\n', second + marker.size()) - second);
    EXPECT_EQ(saved, loaded);
    EXPECT_NE(result.output.find("state loaded from"), std::string::npos) << result.output;
}

// A file that cannot be opened gives no lines rather than an error; the size checks of the caller
// turn that into a failure.
std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the program twice, once under the debugger with the trace switched on at a breakpoint and
// once without the debugger and traced from the start. The first trace must then be found, line
// for line, inside the second.
TEST_F(DebuggerTranscript, TraceFromABreakpointIsTheRunnersTraceFromThatInstruction) {
    const fs::path traced = folder / "debugger-trace.txt";
    // The breakpoint is cleared before the two passes, which would otherwise stop at SCROLL again
    // and cut the trace short.
    const ProgramResult result = debug({"bp SCROLL", "g", "bpclear", "trace " + traced.string(), "f 2", "trace off"});
    ASSERT_EQ(result.status, 0) << result.output;
    const fs::path whole = folder / "whole-trace.txt";
    // The eight frames have to reach past the first call of SCROLL and the passes traced after it;
    // a longer trace above needs more of them here.
    const ProgramResult run = run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR +
                                          "' --frames 8 --trace '" + whole.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> part = lines_of(traced);
    const std::vector<std::string> all = lines_of(whole);
    // Without this, an empty trace would equal an empty range of the other and pass.
    ASSERT_GT(part.size(), 100u);
    // The space in front leaves out operands, where the same digits follow a dollar sign, so a
    // call of SCROLL is not taken for its first instruction.
    const std::string first = with_addresses(" {SCROLL}  ");
    std::size_t start = 0;
    while (start < all.size() && all[start].find(first) == std::string::npos) ++start;
    // When SCROLL is not found, start equals all.size() and this fails, as part is not empty. It
    // also keeps the iterators below within the vector.
    ASSERT_LE(start + part.size(), all.size());
    EXPECT_EQ(part, std::vector<std::string>(all.begin() + static_cast<long>(start),
                                             all.begin() + static_cast<long>(start + part.size())));
}

TEST_F(DebuggerTranscript, SameScriptGivesTheSameTranscript) {
    // The @ takes FRAMES alone, as in the division cases above, so the condition adds 1 to the
    // counter's high byte and holds once the counter has reached $0100. The first g therefore
    // covers a long run before the transcripts are compared.
    const std::vector<std::string> script = {"bp IRQ, b@FRAMES+1 == 2", "g", "wp BANKREG,w", "g", "s 20", "o 5",
                                             "history 30", "f 2", "r"};
    const ProgramResult first = debug(script);
    // Written to the same paths as the first, so a path that appeared in the output could not make
    // the two differ.
    const ProgramResult second = debug(script);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.output, second.output);
}

TEST_F(DebuggerTranscript, HelpListsEveryCommand) {
    const ProgramResult result = debug({"help"});
    // The list is kept by hand: a command new to the console is checked only once its name is
    // added here. It holds the full names, such as bpset, and not short forms such as bp.
    for (const char* name :
         {"go",      "step",      "over",  "out",  "frame", "bpset",   "bpclear", "bplist",    "wpset",     "wpclear",
          "wplist",  "regs",      "dump",  "poke", "dasm",  "display", "undisplay", "fill",     "save",      "load",
          "search",  "bank",      "history", "trace", "cdl", "cheat", "symbols", "statesave", "stateload", "reset",
          "help",    "quit"}) {
        // The line end, the indent and the space after the name make this a match of the whole
        // word at the start of a line, so that "statesave" does not stand in for "save".
        EXPECT_NE(result.output.find(std::string("\n  ") + name + " "), std::string::npos) << name;
    }
}

// The line that follows the command LINE's echo in OUTPUT, from AT on.
std::string answer_to(const std::string& output, const std::string& line, std::size_t& at) {
    const std::string echo = "(debug) " + line + "\n";
    // AT moves on with every call, so that a command given twice finds its own echo each time; the
    // calls must follow the script's order.
    at = output.find(echo, at);
    // The text returned fails the caller's comparison and names the command. AT is then npos, so
    // the calls after it report their commands missing too.
    if (at == std::string::npos) return "missing: " + echo;
    at += echo.size();
    // The line end is included, which is why the expected answers end with one. AT is left at the
    // start of the answer, before the next echo.
    return output.substr(at, output.find('\n', at) - at + 1);
}

// The map marks what three passes ran and nothing while it is off; it is
// written into a file, read again, and a file that is no map is refused.
TEST_F(DebuggerTranscript, CodeDataMapOnOffSavedAndLoaded) {
    const std::string map = (folder / "board.cdl").string();
    const std::string other = (folder / "other.bin").string();
    // Ten bytes, so its size alone tells it from a map. It is given to both load and save.
    std::ofstream(other) << "not a map\n";
    // The pass after "cdl off" is there to run code that must not be counted, and the save comes
    // before the loads so that the file holds only what this run marked.
    const std::vector<std::string> script = {"cdl", "cdl on", "f 3", "cdl off", "f 1", "cdl", "cdl save " + map,
                                             "cdl load " + map, "cdl load " + other, "cdl save " + other,
                                             "cdl save /nonexistent/board.cdl", "cdl start"};
    const ProgramResult result = debug(script);
    ASSERT_EQ(result.status, 0) << result.output;
    std::size_t at = 0;
    EXPECT_EQ(answer_to(result.output, "cdl", at),
              "code/data map off: 0 opcode bytes, 0 operand bytes, 0 read, 0 written\n");
    EXPECT_EQ(answer_to(result.output, "cdl on", at),
              "code/data map on: 0 opcode bytes, 0 operand bytes, 0 read, 0 written\n");
    // The counts depend on the board-test program, so they are not written out here: the answer
    // must begin with the map being off and must not report zero opcode bytes. The whole line is
    // kept for the next comparison.
    const std::string after_three_passes = answer_to(result.output, "cdl off", at);
    EXPECT_EQ(after_three_passes.find("code/data map off: "), 0u) << after_three_passes;
    EXPECT_EQ(after_three_passes.find(": 0 opcode"), std::string::npos) << after_three_passes;
    // One more pass has run with the map off; the same line again shows that it added nothing.
    EXPECT_EQ(answer_to(result.output, "cdl", at), after_three_passes);
    EXPECT_EQ(answer_to(result.output, "cdl save " + map, at),
              "code/data map written into " + map + ", with what it held\n");
    EXPECT_EQ(answer_to(result.output, "cdl load " + map, at), "code/data map of " + map + " added\n");
    EXPECT_EQ(answer_to(result.output, "cdl load " + other, at),
              "error: " + other + " is not a code/data map (65,536 bytes)\n");
    // A save adds to a map already in the file, so a file that holds something else is refused
    // here just as it is by a load.
    EXPECT_EQ(answer_to(result.output, "cdl save " + other, at),
              "error: " + other + " is not a code/data map (65,536 bytes)\n");
    EXPECT_EQ(answer_to(result.output, "cdl save /nonexistent/board.cdl", at),
              "error: /nonexistent/board.cdl cannot be written\n");
    EXPECT_EQ(answer_to(result.output, "cdl start", at),
              "error: usage: cdl [on|off|save|load FILE]\n");
    std::ifstream file(map, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // One byte for each 16-bit address, which lets a symbol's address index the map directly;
    // asserted first because the lines below do so.
    ASSERT_EQ(bytes.size(), 65536u);
    static const auto symbols = test_support::read_boardtest_symbols();
    // IRQ is the address of an instruction's first byte, run by the passes traced.
    EXPECT_EQ(bytes[symbols.at("IRQ")] & 0x01, 0x01);
    // The low byte of the frame counter, which the interrupt routine both loads and stores back
    // when it counts. Comparing with the whole mask asks for both bits; a test for a non-zero
    // result would accept either.
    EXPECT_EQ(bytes[symbols.at("FRAMES") + 1] & 0x0C, 0x0C);
}

}  // namespace
}  // namespace debugger_transcript_test
