// What the assembler refuses, and how it says so.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "asm6809_helpers.hpp"

namespace asm6809_test {
namespace {

// Assembles short sources held in memory and compares the diagnostics with the expected text. A
// table of faulty sources checks the first error of each run, while the tests after it look at the
// whole error list, at label values after a faulty line and at a source that cannot be read.
// Errors found while assembling are kept in the Program; those about the output window appear only
// when build_image runs, in a vector the caller passes.
struct ErrorCase {
    const char* source;  // assembled as test.asm
    int line;
    const char* message;  // the start of the expected message
};

// Looks at the front of the error list only, so a source may cause further errors without failing
// its case.
TEST(AsmErrors, NameTheFileTheLineAndTheFault) {
    // Branch offsets count from the end of the two-byte instruction: *+200 gives 200 - 2 = 198 and
    // *-127 gives -127 - 2 = -129, one below the reach of -128. At $FFFF an FDB needs a second
    // byte at $10000, hence the error on its line. In the EQU chain, a needs b, which itself waits
    // for the later c, and the fault is expected at the line of a.
    const std::vector<ErrorCase> cases = {
        {"\tNOP\n\tFOO 1", 2, "unknown mnemonic 'FOO'"},
        {"\tLDA missing", 1, "undefined label 'missing'"},
        {"x\tNOP\nx\tNOP", 2, "duplicate label 'x' (first defined at test.asm:1)"},
        {"\tBRA *+200", 1, "branch out of range (offset 198"},
        {"\tORG $1000\n\tBEQ *-127", 2, "branch out of range (offset -129"},
        {"\tLDA #256", 1, "value 256 out of range for an 8-bit immediate"},
        {"\tLDX #$10000", 1, "value 65536 out of range for a 16-bit immediate"},
        {"\tFCB 300", 1, "value 300 out of range for FCB"},
        {"\tFDB -40000", 1, "value -40000 out of range for FDB"},
        {"\tLDA $12345", 1, "value 74565 out of range for an address"},
        {"\tLDA <$1234", 1, "address $1234 is not in the direct page $00"},
        {"\tLDA <200,X", 1, "offset 200 out of 8-bit range"},
        {"\tSTA #1", 1, "bad addressing form: STA has no immediate form"},
        {"\tLEAX $10", 1, "bad addressing form: LEAX takes an indexed operand"},
        {"\tANDCC $10", 1, "bad addressing form: ANDCC takes an immediate operand"},
        {"\tLDA [,X+]", 1, "bad addressing form: [,R+] does not exist"},
        {"\tLDA [,-Y]", 1, "bad addressing form: [,-R] does not exist"},
        {"\tLDA ,X+++", 1, "bad addressing form ',X+++'"},
        {"\tLDA ,-X+", 1, "bad addressing form ',-X+'"},
        {"\tLDA 1,X+", 1, "an offset cannot be combined with auto-increment"},
        {"\tLDA 1,Q", 1, "bad index register 'Q'"},
        {"\tLDA A,PCR", 1, "an accumulator offset cannot be added to PC"},
        {"\tLDA [$10", 1, "missing ']'"},
        {"\tNOP 1", 1, "NOP takes no operand"},
        {"\tLDA", 1, "LDA needs an operand"},
        {"\tPSHS S", 1, "PSHS cannot stack S, the stack pointer it moves"},
        {"\tPULU U", 1, "PULU cannot stack U, the stack pointer it moves"},
        {"\tPSHS A,D", 1, "register 'D' named twice"},
        {"\tPSHS A,W", 1, "unknown register 'W' in the register list"},
        {"\tTFR A,Q", 1, "unknown register 'Q' for TFR"},
        {"\tEXG A", 1, "EXG needs two registers"},
        {"\tSWI", 1, "unimplemented form: SWI "},
        {"\tCWAI #$EF", 1, "unimplemented form: CWAI "},
        {"\tLDA [5,PCR]", 1, "unimplemented form: PC-relative indirect"},
        {"\tLDA [$1234]", 1, "unimplemented form: extended indirect"},
        {"\tTFR A,X", 1, "unimplemented form: TFR between an 8-bit and a 16-bit register"},
        {"\tPSHS", 1, "unimplemented form: PSHS with an empty register list"},
        {"\tORG later\nlater\tNOP", 1, "ORG needs a value known at this line"},
        {"\tRMB -1", 1, "value -1 out of range for RMB"},
        {"\tFCC /abc", 1, "FCC string has no closing '/'"},
        {"\tFCC /abc/ x", 1, "unexpected text after the FCC string"},
        {"\tFILL 1", 1, "FILL needs a value and a count"},
        {"\tLDA #1+", 1, "expression ends too early"},
        {"\tLDA #(1", 1, "missing ')'"},
        {"\tLDA #1 2", 1, "unexpected '2' in expression"},
        {"\tLDA #$1G", 1, "bad digit 'G' in number"},
        {"\tFCB 1/0", 1, "division by zero"},
        {"\tORG $FFFF\n\tFDB 1", 2, "the code runs past $FFFF"},
        {"\tORG $10\n\tFCB 1\n\tORG $10\n\tFCB 2", 4, "address $0010 is assembled twice (first at test.asm:2)"},
        {"\tINCLUDE absent.asm", 1, "INCLUDE needs a file name in double quotes"},
        {"\tEQU 5", 1, "EQU needs a label"},
        {"a\tEQU b\nb\tEQU c\nc\tEQU 1", 1, "label 'b' has no value"},
        {"bad-label NOP", 1, "unexpected '-' after the label"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Program program = assemble_text(c.source);
        // Has to be an ASSERT: front() on an empty vector is undefined, so a source accepted by
        // mistake must end the test here.
        ASSERT_FALSE(program.errors.empty());
        const Diagnostic& first = program.errors.front();
        EXPECT_EQ(first.file, "test.asm");
        EXPECT_EQ(first.line, c.line);
        // Compares as many characters as the case gives, so "branch out of range (offset 198"
        // matches whatever follows the number. The full message is printed on a mismatch.
        EXPECT_EQ(first.message.substr(0, std::string(c.message).size()), c.message) << first.message;
    }
}

TEST(AsmErrors, EveryErrorOfTheRunIsReportedInOrder) {
    const Program program = assemble_text("\tFOO\n\tNOP\n\tLDA nowhere\n\tBRA *+300\nx\tNOP\nx\tNOP\n");
    EXPECT_EQ(error_text(program),
              "test.asm:1: error: unknown mnemonic 'FOO'\n"
              "test.asm:3: error: undefined label 'nowhere'\n"
              "test.asm:4: error: branch out of range (offset 298, a short branch reaches -128..127)\n"
              "test.asm:6: error: duplicate label 'x' (first defined at test.asm:5)\n");
}

// LDA with an undefined label still takes the three bytes of its extended form, so the label after
// it is $100 + 3 = $103. Without that, one fault would move later addresses and could bring errors
// that the source does not have.
TEST(AsmErrors, AFaultyLineKeepsItsSizeSoLaterLabelsStayPut) {
    const Program program = assemble_text("\tORG $100\n\tLDA nowhere\nafter\tNOP\n\tFDB after\n");
    EXPECT_EQ(program.errors.size(), 1u);
    EXPECT_EQ(program.symbols.at("after"), 0x103);
}

// Named with the bytes that would act on the terminal as \xHH.
TEST(AsmErrors, AnUnreadableSourceIsReported) {
    // The second name holds ESC and the byte 9B, which must come out as the visible text \x1B and
    // \x9B; the printable [2J between them stays as it is.
    const std::pair<std::string, std::string> sources[] = {{"gone.asm", "gone.asm"},
                                                           {"gone\x1B[2J\x9B.asm", "gone\\x1B[2J\\x9B.asm"}};
    for (const auto& [source, shown] : sources) {
        // With no source files, the read callback returns false for every name.
        const Program program = assemble_sources({}, source);
        // There is no line to point at, so the diagnostic goes from the file name straight to
        // "error:".
        EXPECT_EQ(error_text(program), shown + ": error: cannot read the source file\n");
    }
}

// The two bytes of FDB 2 at $0200 and $0201 give one error between them, and FCB 3 at $0202 gives
// its own, so two errors stand for three bytes outside.
TEST(AsmErrors, CodeOutsideTheOutputWindowIsReportedOncePerLine) {
    const Program program = assemble_text("\tORG $100\n\tFDB 1\n\tORG $200\n\tFDB 2\n\tFCB 3\n");
    // The program itself is correct; lying outside the window is a matter for build_image alone.
    ASSERT_TRUE(program.ok());
    std::vector<Diagnostic> errors;
    // The window starts at $0100, is 4 bytes long and is filled with 00. FDB 1 supplies 00 01,
    // high byte first, and the last two bytes are fill.
    const std::vector<uint8_t> image = build_image(program, {0x100, 4, 0x00}, errors);
    EXPECT_EQ(image, (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(format_diagnostic(errors[0]), "test.asm:4: error: code at $0200 lies outside the output window $0100-$0103");
    EXPECT_EQ(errors[1].line, 5);
}

}  // namespace
}  // namespace asm6809_test
