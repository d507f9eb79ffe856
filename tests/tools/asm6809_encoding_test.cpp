// Every addressing form and instruction family assembles to its published
// 6809 encoding. Each line is assembled at $2000.
#include <gtest/gtest.h>

#include "asm6809_helpers.hpp"

namespace asm6809_test {
namespace {

// Assembles short pieces of source and compares the resulting image byte for byte with the
// expected machine code. Each test hands a table of cases to expect_encodings, which puts every
// case into a program of its own, so labels and SETDP do not carry over to the next. The common
// start at $2000 matters to the branches and PCR operands, whose offsets are counted from the
// instruction's place.
struct EncodingCase {
    const char* source;  // one or more lines, each assembled after "ORG $2000"
    std::vector<uint8_t> bytes;
};

// ORG itself produces no bytes, so the lowest address is that of the first instruction. The checks
// do not stop the loop; a failing case is named by its trace and the others still run.
void expect_encodings(const std::vector<EncodingCase>& cases) {
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Program program = assemble_text(std::string("\tORG $2000\n") + c.source + "\n");
        EXPECT_EQ(error_text(program), "");
        EXPECT_EQ(program.lowest, 0x2000);
        EXPECT_EQ(image_of(program), c.bytes);
    }
}

// The accumulator is part of the opcode: forms on A lie at $40-$4F, those on B at $50-$5F.
TEST(AsmEncoding, InherentForms) {
    expect_encodings({
        {"\tNOP", {0x12}},
        {"\tSYNC", {0x13}},
        {"\tDAA", {0x19}},
        {"\tSEX", {0x1D}},
        {"\tRTS", {0x39}},
        {"\tABX", {0x3A}},
        {"\tRTI", {0x3B}},
        {"\tMUL", {0x3D}},
        {"\tNEGA", {0x40}},
        {"\tCOMB", {0x53}},
        {"\tLSLA", {0x48}},
        {"\tCLRB", {0x5F}},
    });
}

// The register decides the width: -1 is $FF for ADDB but $FFFF for LDY, and SUBD #1 stores $00
// $01.
TEST(AsmEncoding, ImmediateForms) {
    expect_encodings({
        {"\tLDA #$12", {0x86, 0x12}},
        {"\tADDB #-1", {0xCB, 0xFF}},
        {"\tANDCC #$EF", {0x1C, 0xEF}},
        {"\tORCC #$50", {0x1A, 0x50}},
        {"\tLDX #$1234", {0x8E, 0x12, 0x34}},
        {"\tSUBD #1", {0x83, 0x00, 0x01}},
        {"\tLDY #-1", {0x10, 0x8E, 0xFF, 0xFF}},
        {"\tLDS #$8000", {0x10, 0xCE, 0x80, 0x00}},
        {"\tCMPU #2", {0x11, 0x83, 0x00, 0x02}},
        {"\tCMPS #$0300", {0x11, 0x8C, 0x03, 0x00}},
    });
}

// An address gets the short direct form when its high byte equals the SETDP value, which starts at
// 0. After SETDP $20, $2010 shrinks to $10, while $10 itself needs the extended form. A leading >
// forces extended, and < forces direct, taking either the full address or just its low byte.
TEST(AsmEncoding, DirectAndExtendedForms) {
    expect_encodings({
        {"\tLDA $20", {0x96, 0x20}},
        {"\tSTD $FF", {0xDD, 0xFF}},
        {"\tNEG $10", {0x00, 0x10}},
        {"\tJMP $40", {0x0E, 0x40}},
        {"\tJSR <$33", {0x9D, 0x33}},
        {"\tCMPS $12", {0x11, 0x9C, 0x12}},
        {"\tSTY $34", {0x10, 0x9F, 0x34}},
        {"\tLDA $1234", {0xB6, 0x12, 0x34}},
        {"\tINC $2000", {0x7C, 0x20, 0x00}},
        {"\tSTS $3000", {0x10, 0xFF, 0x30, 0x00}},
        {"\tJMP $8000", {0x7E, 0x80, 0x00}},
        {"\tLDA >$20", {0xB6, 0x00, 0x20}},
        {"\tSETDP $20\n\tLDA $2010", {0x96, 0x10}},
        {"\tSETDP $20\n\tLDA $10", {0xB6, 0x00, 0x10}},
        {"\tSETDP $20\n\tSTA <$2044", {0x97, 0x44}},
        {"\tSETDP $20\n\tSTA <$44", {0x97, 0x44}},
    });
}

// Offsets from -16 to 15 fit in the postbyte, -128 to 127 take one more byte, and the rest take
// two. For -16,U the postbyte is $40 for U plus the five bits $10, giving $50. The marks < and >
// force the longer forms even for 1.
TEST(AsmEncoding, IndexedConstantOffsets) {
    expect_encodings({
        {"\tLDA 0,X", {0xA6, 0x00}},
        {"\tLDA 15,Y", {0xA6, 0x2F}},
        {"\tLDA -16,U", {0xA6, 0x50}},
        {"\tLDA -1,S", {0xA6, 0x7F}},
        {"\tLDA 16,X", {0xA6, 0x88, 0x10}},
        {"\tLDA -128,X", {0xA6, 0x88, 0x80}},
        {"\tLDA 127,Y", {0xA6, 0xA8, 0x7F}},
        {"\tLDA 128,X", {0xA6, 0x89, 0x00, 0x80}},
        {"\tLDA -129,S", {0xA6, 0xE9, 0xFF, 0x7F}},
        {"\tLDA <1,X", {0xA6, 0x88, 0x01}},
        {"\tLDA >1,U", {0xA6, 0xC9, 0x00, 0x01}},
        {"\tLDY $10,X", {0x10, 0xAE, 0x88, 0x10}},
    });
}

// The index register adds $00, $20, $40 or $60 for X, Y, U and S, so ,Y++ is $81 + $20 = $A1. Case
// and blanks around the operands make no difference.
TEST(AsmEncoding, IndexedRegisterForms) {
    expect_encodings({
        {"\tLDA ,X", {0xA6, 0x84}},
        {"\tSTB ,S", {0xE7, 0xE4}},
        {"\tLDA ,X+", {0xA6, 0x80}},
        {"\tLDD ,Y++", {0xEC, 0xA1}},
        {"\tSTA ,-U", {0xA7, 0xC2}},
        {"\tSTX ,--S", {0xAF, 0xE3}},
        {"\tLDA A,X", {0xA6, 0x86}},
        {"\tLDA B,Y", {0xA6, 0xA5}},
        {"\tLEAX D,U", {0x30, 0xCB}},
        {"\tldx ,y+", {0xAE, 0xA0}},
        {"\tLEAS 2 , s", {0x32, 0x62}},
    });
}

// Offsets count from the next instruction: LDA $2010,PCR takes 3 bytes, so it stores $2010 - $2003
// = $0D, and the forced long form takes 4 and stores $0C. A label defined further down gets the
// long form even when the offset turns out 0. With PC instead of PCR the number is the offset
// itself.
TEST(AsmEncoding, ProgramCounterRelativeForms) {
    expect_encodings({
        {"\tLDA $2010,PCR", {0xA6, 0x8C, 0x0D}},
        {"\tLDA $1F83,PCR", {0xA6, 0x8C, 0x80}},
        {"\tLDA $3000,PCR", {0xA6, 0x8D, 0x0F, 0xFC}},
        {"\tLDA >$2010,PCR", {0xA6, 0x8D, 0x00, 0x0C}},
        {"\tLDA <$2010,pcr", {0xA6, 0x8C, 0x0D}},
        {"\tLDY $2010,PCR", {0x10, 0xAE, 0x8C, 0x0C}},
        {"\tLEAX here,PCR\nhere", {0x30, 0x8D, 0x00, 0x00}},
        {"here\tLEAX here,PCR", {0x30, 0x8C, 0xFD}},
        {"\tLDA 5,PC", {0xA6, 0x8C, 0x05}},
        {"\tLDA 300,PC", {0xA6, 0x8D, 0x01, 0x2C}},
    });
}

// Indirection adds $10 to the postbyte, as $84 becomes $94 for [,X]. There is no 5-bit offset
// here, so even [0,X] spends a byte on its offset.
TEST(AsmEncoding, IndirectForms) {
    expect_encodings({
        {"\tLDA [,X]", {0xA6, 0x94}},
        {"\tLDA [,Y++]", {0xA6, 0xB1}},
        {"\tLDA [,--S]", {0xA6, 0xF3}},
        {"\tLDA [A,U]", {0xA6, 0xD6}},
        {"\tLDA [B,X]", {0xA6, 0x95}},
        {"\tLDA [D,S]", {0xA6, 0xFB}},
        {"\tLDA [0,X]", {0xA6, 0x98, 0x00}},
        {"\tLDA [5,Y]", {0xA6, 0xB8, 0x05}},
        {"\tLDA [300,X]", {0xA6, 0x99, 0x01, 0x2C}},
        {"\tJMP [>1,U]", {0x6E, 0xD9, 0x00, 0x01}},
    });
}

// The star is the address of the branch itself, but offsets count from its end: *-126 gives -128
// and *+129 gives 127, the two limits of a short branch. Long branches are 3 bytes for LBRA and
// LBSR and 4 for the rest, hence -3 and -4 for a branch to itself.
TEST(AsmEncoding, Branches) {
    expect_encodings({
        {"\tBRA *", {0x20, 0xFE}},
        {"\tBRN *", {0x21, 0xFE}},
        {"\tBEQ *+2", {0x27, 0x00}},
        {"\tBNE *-126", {0x26, 0x80}},
        {"\tBSR *+129", {0x8D, 0x7F}},
        {"\tBHS *", {0x24, 0xFE}},
        {"\tBLO *", {0x25, 0xFE}},
        {"\tBLE back\nback", {0x2F, 0x00}},
        {"\tLBRA *", {0x16, 0xFF, 0xFD}},
        {"\tLBSR $3000", {0x17, 0x0F, 0xFD}},
        {"\tLBNE *+4", {0x10, 0x26, 0x00, 0x00}},
        {"\tLBRN *", {0x10, 0x21, 0xFF, 0xFC}},
        {"\tLBGT $1000", {0x10, 0x2E, 0xEF, 0xFC}},
    });
}

// The source register is the high half of the postbyte and the destination the low half: S is 4
// and U is 3, so TFR S,U gives $43.
TEST(AsmEncoding, TransferAndExchange) {
    expect_encodings({
        {"\tTFR X,D", {0x1F, 0x10}},
        {"\tTFR A,CC", {0x1F, 0x8A}},
        {"\tTFR DP,B", {0x1F, 0xB9}},
        {"\tEXG D,PC", {0x1E, 0x05}},
        {"\texg a,b", {0x1E, 0x89}},
        {"\tTFR S,U", {0x1F, 0x43}},
    });
}

// The list becomes a bit mask, whatever order it is written in: A 2, B 4, X $10 and PC $80 add up
// to $96. D stands for A and B together. Bit $40 is the other stack pointer, U for PSHS and PULS,
// S for PSHU and PULU.
TEST(AsmEncoding, RegisterLists) {
    expect_encodings({
        {"\tPSHS A,B,X,PC", {0x34, 0x96}},
        {"\tPULS CC,D,DP,X,Y,U,PC", {0x35, 0xFF}},
        {"\tPSHU S", {0x36, 0x40}},
        {"\tPULU D,X", {0x37, 0x16}},
        {"\tPULU", {0x37, 0x00}},
        {"\tpshs cc , dp", {0x34, 0x09}},
    });
}

}  // namespace
}  // namespace asm6809_test
