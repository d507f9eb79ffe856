// What bounds the assembler's work on a hostile source: the nesting of an
// expression, INCLUDE cycles, the number of errors, and offsets computed from
// values at either end of the 32-bit range.
#include <gtest/gtest.h>

#include <ostream>

#include "asm6809_helpers.hpp"

namespace asm6809_test {
namespace {

// Parentheses and unary operators draw on one shared allowance of 256 levels, which the cases
// below approach with each kind alone and with both mixed.
const std::string TOO_DEEP =
    "expression nested too deeply (more than 256 levels of parentheses and unary operators)";

// parenthesised(2, "7") gives "((7))".
std::string parenthesised(std::size_t depth, const std::string& inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')');
}

struct NestingCase {
    const char* name;
    std::string expression;
    std::string error;  // empty: the expression is accepted
    // 64 bits wide because values run from -$80000000 to $FFFFFFFF, more than a 32-bit integer
    // holds. Not looked at when an error is expected.
    int64_t value;      // its value when accepted
};

// GoogleTest finds this overload through the parameter's namespace and prints the short name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class AsmExpressionNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(AsmExpressionNesting, IsBoundedAndReportedOnItsLine) {
    const NestingCase& c = GetParam();
    const Program equ = assemble_text("\tNOP\nvalue\tEQU " + c.expression + "\n");
    const Program immediate = assemble_text("\tNOP\n\tNOP\n\tLDX #" + c.expression + "\n");
    if (c.error.empty()) {
        EXPECT_EQ(error_text(equ), "");
        // The symbol must exist by now, or at() throws.
        EXPECT_EQ(equ.symbols.at("value"), c.value);
        EXPECT_EQ(error_text(immediate), "");
    } else {
        // Compares the whole error text, so a second message about the same expression would fail
        // the case, for instance one about the unclosed parentheses of "10000 open parentheses".
        EXPECT_EQ(error_text(equ), "test.asm:2: error: " + c.error + "\n");
        EXPECT_EQ(error_text(immediate), "test.asm:3: error: " + c.error + "\n");
    }
}

// The accepted cases stand at or just under the limit and the refused ones above it, some far
// enough that recursion without a bound could exhaust the stack. 256 minus signs cancel out and
// leave 7, while 255 complements, an odd number, leave ~7, which is -8.
INSTANTIATE_TEST_SUITE_P(
    Depths, AsmExpressionNesting,
    ::testing::Values(NestingCase{"256 parentheses", parenthesised(256, "7"), "", 7},
                      NestingCase{"257 parentheses", parenthesised(257, "7"), TOO_DEEP, 0},
                      NestingCase{"10000 parentheses", parenthesised(10000, "7"), TOO_DEEP, 0},
                      NestingCase{"10000 open parentheses", std::string(10000, '(') + "7", TOO_DEEP, 0},
                      NestingCase{"256 minus signs", std::string(256, '-') + "7", "", 7},
                      NestingCase{"255 complements", std::string(255, '~') + "7", "", ~7},
                      NestingCase{"256 plus signs with blanks", std::string(256, '+') + " 7", "", 7},
                      NestingCase{"a million complements", std::string(1000000, '~') + "7", TOO_DEEP, 0},
                      NestingCase{"a million minus signs", std::string(1000000, '-') + "7", TOO_DEEP, 0},
                      NestingCase{"128 parentheses each after a minus", [] {
                                      std::string text;
                                      // Each round adds two levels, the minus and the parenthesis,
                                      // so 128 rounds use exactly 256. The even number of minus
                                      // signs gives 7 again.
                                      for (int i = 0; i < 128; ++i) text += "-(";
                                      return text + "7" + std::string(128, ')');
                                  }(), "", 7},
                      NestingCase{"129 parentheses each after a minus", [] {
                                      std::string text;
                                      // 129 rounds make 258 levels, the first count of such pairs
                                      // beyond the limit.
                                      for (int i = 0; i < 129; ++i) text += "-(";
                                      return text + "7" + std::string(129, ')');
                                  }(), TOO_DEEP, 0},
                      NestingCase{"256 parentheses side by side",
                                  [] {
                                      // The loop adds 255 terms to the first, for a sum of 256. No
                                      // more than one parenthesis is open at a time, so the case
                                      // fails if a closed one does not give its level back.
                                      std::string text = "(1)";
                                      for (int i = 1; i < 256; ++i) text += "+(1)";
                                      return text;
                                  }(),
                                  "", 256}));

// Sources in memory whose reads are counted; past a bound every read fails,
// so that a run that would read without end ends all the same.
struct CountingReader {
    SourceFiles files;
    // Counts attempts, including those that fail.
    int reads = 0;

    Program assemble(const std::string& main) {
        AssembleOptions options;
        // The callback holds a pointer to this reader, so it must not be used after the reader is
        // gone; here it is passed to assemble_file() while the reader is alive.
        options.read_file = [this](const std::string& path, std::string& contents) {
            const auto found = files.find(path);
            // The count comes first in the condition, so a request for an unknown file is counted
            // as well.
            if (++reads > 1000 || found == files.end()) return false;
            contents = found->second;
            return true;
        };
        return assemble_file(main, options);
    }
};

// The read count is part of the expectation because the messages alone would not show whether a
// file was opened again before its INCLUDE was refused.
struct IncludeCase {
    const char* name;
    SourceFiles files;  // assembled from main.asm
    std::string errors;
    int reads;  // both passes together
};

void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.name; }

class AsmIncludeCycles : public ::testing::TestWithParam<IncludeCase> {};

// The reader works on its own copy of the files and starts at zero reads, so cases do not affect
// each other.
TEST_P(AsmIncludeCycles, AreRefusedAtOnce) {
    const IncludeCase& c = GetParam();
    CountingReader reader{c.files};
    const Program program = reader.assemble("main.asm");
    EXPECT_EQ(error_text(program), c.errors);
    EXPECT_EQ(reader.reads, c.reads);
}

// A chain of `length` files, each including the next: main.asm, f1.asm, ...
SourceFiles include_chain(int length) {
    const auto name = [](int i) {
        if (i == 0) return std::string("main.asm");
        std::string text = "f";
        text += std::to_string(i);
        return text + ".asm";
    };
    SourceFiles files;
    for (int i = 0; i < length; ++i) files[name(i)] = i + 1 < length ? "\tINCLUDE \"" + name(i + 1) + "\"\n" : "\tNOP\n";
    return files;
}

// The common end of the cycle messages; the text before it supplies the opening quote and the path
// as the assembler joined it.
const std::string SELF = "' is already being assembled\n";

// A refused file is not read. The file that includes itself is therefore read once per pass, 2 in
// all; the cycle of three reads main.asm once and a.asm and b.asm three times, 7 per pass and 14
// in all. In the chains main.asm is level 0, so 17 files reach level 16 and are accepted. With 18,
// f16.asm asks for f17.asm, which is refused unread, and both chains come to 17 * 2 = 34 reads.
// Paths are reported as joined, 'sub/../main.asm', yet recognised as the same file.
INSTANTIATE_TEST_SUITE_P(
    Files, AsmIncludeCycles,
    ::testing::Values(
        IncludeCase{"a file that includes itself three times",
                    {{"main.asm", "\tINCLUDE \"main.asm\"\n\tINCLUDE \"main.asm\"\n\tINCLUDE \"main.asm\"\n"}},
                    "main.asm:1: error: INCLUDE cycle: 'main.asm" + SELF + "main.asm:2: error: INCLUDE cycle: 'main.asm" +
                        SELF + "main.asm:3: error: INCLUDE cycle: 'main.asm" + SELF,
                    2},
        IncludeCase{"a file that includes itself through ./",
                    {{"main.asm", "\tNOP\n\tINCLUDE \"./main.asm\"\n"}},
                    "main.asm:2: error: INCLUDE cycle: './main.asm" + SELF,
                    2},
        IncludeCase{"a file that includes itself through a folder and ..",
                    {{"main.asm", "\tINCLUDE \"sub/inner.asm\"\n"}, {"sub/inner.asm", "\tINCLUDE \"../main.asm\"\n"}},
                    "sub/inner.asm:1: error: INCLUDE cycle: 'sub/../main.asm" + SELF,
                    4},
        IncludeCase{"a cycle of three files, each included three times",
                    {{"main.asm", "\tINCLUDE \"a.asm\"\n\tINCLUDE \"a.asm\"\n\tINCLUDE \"a.asm\"\n"},
                     {"a.asm", "\tINCLUDE \"b.asm\"\n"},
                     {"b.asm", "\tINCLUDE \"main.asm\"\n\tNOP\n"}},
                    "b.asm:1: error: INCLUDE cycle: 'main.asm" + SELF + "b.asm:1: error: INCLUDE cycle: 'main.asm" + SELF +
                        "b.asm:1: error: INCLUDE cycle: 'main.asm" + SELF,
                    14},
        IncludeCase{"a file included twice in a row is no cycle",
                    {{"main.asm", "\tINCLUDE \"part.asm\"\n\tINCLUDE \"part.asm\"\n"}, {"part.asm", "\tNOP\n"}},
                    "",
                    6},
        IncludeCase{"a chain of 17 files", include_chain(17), "", 34},
        IncludeCase{"a chain of 18 files", include_chain(18),
                    "f16.asm:1: error: INCLUDE nested too deeply (more than 16 levels)\n", 34}));

// `count` lines of an unknown mnemonic, each a line of its own.
std::string faulty_lines(int count) {
    std::string source;
    for (int i = 0; i < count; ++i) source += "\tBOGUS\n";
    return source;
}

// Exactly at the limit, the list holds the real errors and no closing entry.
TEST(AsmErrorLimit, FiftyErrorsAreAllReported) {
    const Program program = assemble_text(faulty_lines(50));
    ASSERT_EQ(program.errors.size(), 50u);
    EXPECT_EQ(format_diagnostic(program.errors.back()), "test.asm:50: error: unknown mnemonic 'BOGUS'");
}

// The list is one longer than MAX_ERRORS because the closing entry comes on top. That entry takes
// the line of the first error left out, 51, however many follow. The indices 49 and 50 are written
// out, so they have to change along with MAX_ERRORS.
TEST(AsmErrorLimit, TheFiftyFirstEndsTheListAsTooManyErrors) {
    for (const int count : {51, 52, 100000}) {
        SCOPED_TRACE(count);
        const Program program = assemble_text(faulty_lines(count));
        ASSERT_EQ(program.errors.size(), MAX_ERRORS + 1);
        EXPECT_FALSE(program.ok());
        EXPECT_EQ(format_diagnostic(program.errors[49]), "test.asm:50: error: unknown mnemonic 'BOGUS'");
        EXPECT_EQ(format_diagnostic(program.errors[50]), "test.asm:51: error: too many errors");
    }
}

TEST(AsmErrorLimit, TheAssemblyStopsThere) {
    CountingReader reader{{{"main.asm", "\tINCLUDE \"early.asm\"\n" + faulty_lines(60) + "\tINCLUDE \"late.asm\"\n"},
                           {"early.asm", "\tBOGUS\n\tBOGUS\n"},
                           {"late.asm", "\tNOP\n"}}};
    const Program program = reader.assemble("main.asm");
    ASSERT_EQ(program.errors.size(), MAX_ERRORS + 1);
    EXPECT_EQ(program.errors[0].file, "early.asm");
    EXPECT_EQ(format_diagnostic(program.errors[50]), "main.asm:50: error: too many errors");
    EXPECT_EQ(reader.reads, 5);  // the first pass reads all three files, the second not late.asm
}

TEST(AsmErrorLimit, BoundsTheOutputWindowErrorsToo) {
    std::string source = "\tORG $100\n";
    for (int i = 0; i < 60; ++i) source += "\tFCB " + std::to_string(i) + "\n";
    const Program program = assemble_text(source);
    // The source itself is valid, so the errors checked below come from placing it in the window.
    ASSERT_TRUE(program.ok());
    std::vector<Diagnostic> errors;
    build_image(program, {0x100, 1, 0xFF}, errors);
    ASSERT_EQ(errors.size(), MAX_ERRORS + 1);
    EXPECT_EQ(format_diagnostic(errors[49]), "test.asm:52: error: code at $0132 lies outside the output window $0100-$0100");
    EXPECT_EQ(format_diagnostic(errors[50]), "test.asm:53: error: too many errors");
}

struct OffsetCase {
    const char* instruction;  // assembled at $2000
    const char* error;
};

void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.instruction; }

class AsmExtremeOffsets : public ::testing::TestWithParam<OffsetCase> {};

// The messages contain the computed number, so a result that wrapped round to 32 or 16 bits would
// show up even if the operand were still refused.
TEST_P(AsmExtremeOffsets, AreComputedExactlyAndRefused) {
    const OffsetCase& c = GetParam();
    const Program program = assemble_text(std::string("\tORG $2000\n\t") + c.instruction + "\n");
    EXPECT_EQ(error_text(program), std::string("test.asm:2: error: ") + c.error + "\n");
}

// With PCR the offset is the target minus the address after the instruction. LDA with an 8-bit
// offset is three bytes long and ends at $2003, 8195: -2147483648 - 8195 = -2147491843, which no
// longer fits in 32 bits. LDY has a prefix byte more, hence 8196 and a last digit of 4. With PC
// the operand is the offset itself and nothing is subtracted. Branch targets are judged as
// addresses, so their messages give the target and not a distance.
INSTANTIATE_TEST_SUITE_P(
    Targets, AsmExtremeOffsets,
    ::testing::Values(
        OffsetCase{"BRA -2147483648", "value -2147483648 out of range for a branch target (0..65535)"},
        OffsetCase{"BSR $7FFFFFFF", "value 2147483647 out of range for a branch target (0..65535)"},
        OffsetCase{"LBRA -2147483647-1", "value -2147483648 out of range for a branch target (0..65535)"},
        OffsetCase{"LBSR $7FFFFFFF", "value 2147483647 out of range for a branch target (0..65535)"},
        OffsetCase{"LBEQ $FFFFFFFF", "value 4294967295 out of range for a branch target (0..65535)"},
        OffsetCase{"LDA -$80000000,PCR", "value -2147483648 out of 16-bit range"},
        OffsetCase{"LDA $FFFFFFFF,PCR", "value 4294967295 out of 16-bit range"},
        OffsetCase{"LDA >-$80000000,PCR", "value -2147483648 out of 16-bit range"},
        OffsetCase{"LDA <-$80000000,PCR", "offset -2147491843 out of 8-bit range (-128..127)"},
        OffsetCase{"LDY <-$80000000,PCR", "offset -2147491844 out of 8-bit range (-128..127)"},
        OffsetCase{"LDA <$FFFFFFFF,PCR", "offset 4294959100 out of 8-bit range (-128..127)"},
        OffsetCase{"LDA <-$80000000,PC", "offset -2147483648 out of 8-bit range (-128..127)"},
        OffsetCase{"LDA <$FFFFFFFF,PC", "offset 4294967295 out of 8-bit range (-128..127)"},
        OffsetCase{"LDA -$80000000,PC", "value -2147483648 out of 16-bit range"}));

// Three messages that quote the source, each about a text far longer than the 40 characters they
// may repeat before the dots.
TEST(AsmErrorText, QuotesLongSourceTextInPart) {
    std::string source = "\t";
    // The tab in front makes the X's a mnemonic and not a label. The blank after #1 separates the
    // 2's from the number, so they are reported as unexpected text and not as a literal too large.
    source += std::string(100000, 'X') + "\n\tLDA #1 " + std::string(5000, '2') + "\n\tLDA " + std::string(300, 'q') + "\n";
    const Program program = assemble_text(source);
    EXPECT_EQ(error_text(program), "test.asm:1: error: unknown mnemonic '" + std::string(40, 'X') + "...'\n" +
                                       "test.asm:2: error: unexpected '" + std::string(40, '2') + "...' in expression\n" +
                                       "test.asm:3: error: undefined label '" + std::string(40, 'q') + "...'\n");
}

}  // namespace
}  // namespace asm6809_test
