// Expressions, directives, labels, forward references and INCLUDE.
#include <gtest/gtest.h>

#include "asm6809_helpers.hpp"

namespace asm6809_test {
namespace {

// Small 6809 programs are assembled from strings, and the symbols, bytes and error text that come
// out are compared with expected ones. Table cases are put behind a fixed ORG, so their absolute
// addresses are known in advance. Sources without mistakes must also leave error_text empty, while
// the last test expects exact messages. The INCLUDE tests hand over a set of named sources and the
// name of the one to start from.
struct ExpressionCase {
    const char* expression;
    int64_t value;
};

TEST(AsmExpressions, EvaluateWithPrecedenceAndEveryNumberForm) {
    // Several values hold under one grouping only: 1+2<<1 is (1+2)<<1 = 6, not 1+(2<<1) = 5, and
    // 6&3|8 is (6&3)|8 = 10, not 6&(3|8) = 2. 7-2-1 = 4 needs grouping from the left.
    const std::vector<ExpressionCase> cases = {
        {"1+2*3", 7},       {"(1+2)*3", 9},     {"7-2-1", 4},        {"10/3", 3},       {"2*-3", -6},
        {"-(2+3)", -5},     {"~0&$FF", 0xFF},   {"$FF&%1010", 10},   {"1<<4|1", 17},    {"$F0>>4", 15},
        {"1+2<<1", 6},      {"6&3|8", 10},      {"$12^$FF", 0xED},   {"0x10", 16},      {"'A'", 65},
        {"'A'+1", 66},      {"'z", 122},        {"*", 0x4000},       {"*+2", 0x4002},   {"$ff", 255},
        {"%11110000 >> 4", 15}, {"( 1 + 1 ) * 2", 4},
    };
    for (const ExpressionCase& c : cases) {
        SCOPED_TRACE(c.expression);
        // ORG emits no bytes, so * on the EQU line is still $4000 and *+2 is $4002.
        const Program program = assemble_text(std::string("\tORG $4000\nvalue\tEQU ") + c.expression + "\n");
        EXPECT_EQ(error_text(program), "");
        EXPECT_EQ(program.symbols.at("value"), c.value);
    }
}

// Shared with the forward-reference test. Addresses skipped by RMB or ORG count as $FF in the
// image.
struct DirectiveCase {
    const char* source;
    std::vector<uint8_t> image;  // from the lowest to the highest assembled address
};

TEST(AsmDirectives, LayOutDataAndAddresses) {
    // FCC ends at its own delimiter, so the semicolon in /A;B/ is data, while one after the
    // closing quote starts a comment.
    const std::vector<DirectiveCase> cases = {
        {"\tFCB 1,-1,$FF,'A'", {0x01, 0xFF, 0xFF, 0x41}},
        {"\tFDB $1234,-2", {0x12, 0x34, 0xFF, 0xFE}},
        {"\tFCC /A;B/", {0x41, 0x3B, 0x42}},
        {"\tFCC \"HI\" ; greeting", {0x48, 0x49}},
        {"\tFCB 1\n\tRMB 2\n\tFCB 2", {0x01, 0xFF, 0xFF, 0x02}},
        {"\tFILL $AA,3", {0xAA, 0xAA, 0xAA}},
        {"\tFCB 1\n\tORG $102\n\tFCB 2", {0x01, 0xFF, 0x02}},
        {"five:\tEQU 5\n\tFCB five", {0x05}},
        {"\tFCB 1\n\tEND\n\tFCB 2", {0x01}},
        {"* a comment line\n\tNOP ; a comment\n; another\n\tnop\t\t;x", {0x12, 0x12}},
        {"\tfcb 1\n\tFdb 2", {0x01, 0x00, 0x02}},
        {"here\tFDB here\nthere:\tFDB there", {0x01, 0x00, 0x01, 0x02}},
        {"  indented: FCB 7", {0x07}},
    };
    for (const DirectiveCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Program program = assemble_text(std::string("\tORG $100\n") + c.source + "\n");
        EXPECT_EQ(error_text(program), "");
        EXPECT_EQ(image_of(program), c.image);
    }
}

// RMB moves the address by its size: buffer is $C001, so after is $C001+16 = $C011. A label on an
// ORG line gets the address being set, not the one before it.
TEST(AsmDirectives, LabelsTakeTheirAddressesAndOrgLabelsTheNewOne) {
    const Program program = assemble_text(
        "start\tORG $C000\n"
        "first\tNOP\n"
        "buffer\tRMB 16\n"
        "after:\tFCB 0\n"
        "\tORG $10\n"
        "counter\tRMB 2\n"
        "limit\tEQU counter+2\n");
    ASSERT_EQ(error_text(program), "");
    const std::map<std::string, int64_t> expected = {
        {"start", 0xC000}, {"first", 0xC000}, {"buffer", 0xC001}, {"after", 0xC011}, {"counter", 0x10}, {"limit", 0x12}};
    // Comparing the whole map also catches a symbol that should not be there.
    EXPECT_EQ(program.symbols, expected);
    EXPECT_EQ(symbol_listing(program),
              "after $C011\nbuffer $C001\ncounter $0010\nfirst $C000\nlimit $0012\nstart $C000\n");
}

// The size of an instruction has to be settled before a later label is known. Were it shortened
// once the value is found, every label behind it would move. LDA later therefore takes three
// bytes, B6 00 20, but two, 96 20, once later is defined.
TEST(AsmForwardReferences, StayLongSoBothPassesAgree) {
    const std::vector<DirectiveCase> cases = {
        // A forward address is extended even when it lies in the direct page.
        {"\tLDA later\nlater\tEQU $20", {0xB6, 0x00, 0x20}},
        {"\tLDA later\n\tLDA later\nlater\tEQU $20\n\tLDA later", {0xB6, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x96, 0x20}},
        {"\tLDA fwd,X\nfwd\tEQU 1", {0xA6, 0x89, 0x00, 0x01}},
        {"\tBRA next\n\tNOP\nnext\tRTS", {0x20, 0x01, 0x12, 0x39}},
        {"\tLBRA next\nnext\tRTS", {0x16, 0x00, 0x00, 0x39}},
        {"\tJMP target\ntarget\tRTS", {0x7E, 0x01, 0x03, 0x39}},
        {"\tLDX #table\ntable\tFDB table", {0x8E, 0x01, 0x03, 0x01, 0x03}},
        {"first\tEQU second+1\nsecond\tEQU 3\n\tFCB first", {0x04}},
    };
    for (const DirectiveCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Program program = assemble_text(std::string("\tORG $100\n") + c.source + "\n");
        EXPECT_EQ(error_text(program), "");
        EXPECT_EQ(image_of(program), c.image);
    }
}

TEST(AsmInclude, ReadsFilesRelativeToTheIncludingFile) {
    const SourceFiles files = {
        {"dir/main.asm", "\tORG $200\n\tINCLUDE \"sub/defs.asm\"\n\tLDA #VALUE\n\tFCB MORE\n"},
        {"dir/sub/defs.asm", "VALUE\tEQU $42\n\tINCLUDE \"more.asm\"\n"},
        {"dir/sub/more.asm", "MORE\tEQU 7\n\tFCB $EE\n"},
    };
    const Program program = assemble_sources(files, "dir/main.asm");
    EXPECT_EQ(error_text(program), "");
    // $EE comes first because the nested file is assembled where its INCLUDE stands, ahead of the
    // LDA.
    EXPECT_EQ(image_of(program), (std::vector<uint8_t>{0xEE, 0x86, 0x42, 0x07}));
    EXPECT_EQ(program.origin[0x200].line, 2);
    EXPECT_EQ(program.files[program.origin[0x200].file], "dir/sub/more.asm");
}

TEST(AsmInclude, ErrorsNameTheIncludedFileAndLine) {
    const SourceFiles files = {
        {"main.asm", "\tNOP\n\tINCLUDE \"part.asm\"\n\tINCLUDE \"absent.asm\"\n"},
        {"part.asm", "\tNOP\n\tBOGUS\n"},
    };
    const Program program = assemble_sources(files, "main.asm");
    // An error does not end the run: both are reported, in source order, and the missing file is
    // charged to the line of its INCLUDE.
    EXPECT_EQ(error_text(program),
              "part.asm:2: error: unknown mnemonic 'BOGUS'\n"
              "main.asm:3: error: cannot read the included file 'absent.asm'\n");
}

}  // namespace
}  // namespace asm6809_test
