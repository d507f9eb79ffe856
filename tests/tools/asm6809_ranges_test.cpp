// How far a value may go in each place: an address $0000..$FFFF, a byte
// -128..255, a word -32768..65535, and every number and result within 32
// bits, signed or unsigned (-$80000000..$FFFFFFFF). Nothing beyond is cut
// down to fit.
#include <gtest/gtest.h>

#include "asm6809_helpers.hpp"
#include "support/case_names.hpp"

namespace asm6809_test {
namespace {

using test_support::PrintTo;

// One line that must be refused, with the message it must give. The message tells which check
// caught the value: reading a literal, working out an operation, or fitting the result into its
// place.
struct OutOfRangeCase {
    const char* name;
    const char* line;  // assembled after an ORG line, so as line 2
    const char* error;
};

class AsmValuesOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(AsmValuesOutOfRange, AreErrorsOnTheirLine) {
    const Program program = assemble_text(std::string("\tORG $2000\n\t") + GetParam().line + "\n");
    EXPECT_EQ(error_text(program), std::string("test.asm:2: error: ") + GetParam().error + "\n");
}

// Many values are chosen so that cutting them down would give something harmless-looking:
// 4294967297 would become 1 and $100000000 would become 0. $FFFFFFFF*$FFFFFFFF even exceeds a
// signed 64-bit integer. $7FFFFFFF+$7FFFFFFF is 4294967294, which fits in 32 unsigned bits, so the
// sum passes and FDB refuses it. -1&$FFFFFFFF counts as 4294967295 and is refused, although FDB
// accepts a plain -1. In FILL $100,1 the first operand is the byte, so that is the one out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AsmValuesOutOfRange,
    ::testing::Values(
        OutOfRangeCase{"a hexadecimal literal of 33 bits", "ORG $100000000", "number '$100000000' does not fit in 32 bits"},
        OutOfRangeCase{"a decimal literal of 33 bits", "FDB 4294967297", "number '4294967297' does not fit in 32 bits"},
        OutOfRangeCase{"a literal of 0x and 33 bits", "LDX #0x100000000", "number '0x100000000' does not fit in 32 bits"},
        OutOfRangeCase{"a binary literal of 33 bits", "FCB %100000000000000000000000000000000",
                       "number '%100000000000000000000000000000000' does not fit in 32 bits"},
        OutOfRangeCase{"a literal far beyond 64 bits", "FCB 18446744073709551617000",
                       "number '18446744073709551617000' does not fit in 32 bits"},
        OutOfRangeCase{"a sum beyond 32 bits", "FDB $FFFFFFFF+1", "4294967295 + 1 does not fit in 32 bits"},
        OutOfRangeCase{"a difference below 32 bits", "FDB -$80000000-1", "-2147483648 - 1 does not fit in 32 bits"},
        OutOfRangeCase{"a product beyond 32 bits", "FDB $10000*$10000", "65536 * 65536 does not fit in 32 bits"},
        OutOfRangeCase{"a product beyond 64 bits", "FDB $FFFFFFFF*$FFFFFFFF",
                       "4294967295 * 4294967295 does not fit in 32 bits"},
        OutOfRangeCase{"a product of two negatives", "FDB -$80000000*-2", "-2147483648 * -2 does not fit in 32 bits"},
        OutOfRangeCase{"a shift past bit 31", "FDB $8000<<17", "32768 << 17 does not fit in 32 bits"},
        OutOfRangeCase{"a shift by 32", "FDB 1<<32", "1 << 32 does not fit in 32 bits"},
        OutOfRangeCase{"a shift by a negative count", "FDB 1<<-1", "negative shift count -1"},
        OutOfRangeCase{"a negation below 32 bits", "FDB -$FFFFFFFF", "-4294967295 does not fit in 32 bits"},
        OutOfRangeCase{"a sum within 32 bits but beyond a word", "FDB $7FFFFFFF+$7FFFFFFF",
                       "value 4294967294 out of range for FDB (-32768..65535)"},
        OutOfRangeCase{"32 bits of ones as a word", "FDB $FFFFFFFF", "value 4294967295 out of range for FDB (-32768..65535)"},
        OutOfRangeCase{"32 bits of ones kept by a mask", "FDB -1&$FFFFFFFF",
                       "value 4294967295 out of range for FDB (-32768..65535)"},
        OutOfRangeCase{"a word above 65535", "FDB 65536", "value 65536 out of range for FDB (-32768..65535)"},
        OutOfRangeCase{"a word below -32768", "FDB -32769", "value -32769 out of range for FDB (-32768..65535)"},
        OutOfRangeCase{"a byte above 255", "FCB 256", "value 256 out of range for FCB (-128..255)"},
        OutOfRangeCase{"a byte below -128", "FCB -129", "value -129 out of range for FCB (-128..255)"},
        OutOfRangeCase{"a fill byte above 255", "FILL $100,1", "value 256 out of range for FILL (-128..255)"},
        OutOfRangeCase{"an 8-bit immediate below -128", "LDA #-129", "value -129 out of range for an 8-bit immediate (-128..255)"},
        OutOfRangeCase{"a 16-bit immediate below -32768", "LDD #-32769",
                       "value -32769 out of range for a 16-bit immediate (-32768..65535)"},
        OutOfRangeCase{"a 16-bit immediate of 32 bits", "LDX #$FFFFFFFF",
                       "value 4294967295 out of range for a 16-bit immediate (-32768..65535)"},
        OutOfRangeCase{"an origin above $FFFF", "ORG $10000", "value 65536 out of range for ORG (0..65535)"},
        OutOfRangeCase{"an extended address above $FFFF", "LDA $10000", "value 65536 out of range for an address (0..65535)"},
        OutOfRangeCase{"a negative extended address", "JMP -1", "value -1 out of range for an address (0..65535)"},
        OutOfRangeCase{"a direct address above $FFFF", "LDA <$10000", "value 65536 out of range for an address (0..65535)"},
        OutOfRangeCase{"an indirect address above $FFFF", "LDA [$10000]", "value 65536 out of range for an address (0..65535)"},
        OutOfRangeCase{"a branch target above $FFFF", "LBRA $10000",
                       "value 65536 out of range for a branch target (0..65535)"},
        OutOfRangeCase{"a forced 8-bit offset above 127", "LDA <128,X", "offset 128 out of 8-bit range (-128..127)"},
        OutOfRangeCase{"a forced 8-bit offset below -128", "LDA <-129,Y", "offset -129 out of 8-bit range (-128..127)"},
        OutOfRangeCase{"a 16-bit offset above 65535", "LDA $10000,X", "offset 65536 out of 16-bit range"}));

// The counterpart of OutOfRangeCase: values on the last accepted step, with the bytes they must
// become.
struct EdgeCase {
    const char* name;
    const char* lines;  // assembled after "ORG $2000"
    // Everything the lines emit, in order of address.
    std::vector<uint8_t> bytes;
};

class AsmValuesAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

// Checks for errors first and then the bytes, since a value could be accepted and still be encoded
// wrongly. The leading ORG emits nothing, so a case that moves to another origin, such as $FFFF,
// yields just its own bytes and no gap from $2000.
TEST_P(AsmValuesAtTheEdge, StillAssemble) {
    const Program program = assemble_text(std::string("\tORG $2000\n") + GetParam().lines + "\n");
    EXPECT_EQ(error_text(program), "");
    EXPECT_EQ(image_of(program), GetParam().bytes);
}

// The long expressions reach the ends of the 32-bit range on the way and come back to a word.
// $FFFF*$10001 is exactly $FFFFFFFF, and taking away $FFFF0000 leaves $FFFF; -$80000000/$10000 is
// -32768, $8000. Bit operators work on 32 bits whichever sign the operands have: -1^$FFFF0000 is
// $FFFF. A shift is judged by its result and not its count, so 0<<40 is accepted. Shifting right,
// -1 stays -1, while $FFFFFFFF counts as positive and gives $FFFF. The offset $FFFF,U keeps its
// 16-bit form, although as a 16-bit pattern it equals -1.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AsmValuesAtTheEdge,
    ::testing::Values(
        EdgeCase{"the lowest byte", "\tFCB -128", {0x80}},
        EdgeCase{"the highest byte", "\tFCB 255", {0xFF}},
        EdgeCase{"the lowest word", "\tFDB -32768", {0x80, 0x00}},
        EdgeCase{"minus one as a word", "\tFDB -1", {0xFF, 0xFF}},
        EdgeCase{"the highest word", "\tFDB $FFFF", {0xFF, 0xFF}},
        EdgeCase{"the last address", "\tORG $FFFF\n\tFCB 1", {0x01}},
        EdgeCase{"the last address, extended", "\tLDA $FFFF", {0xB6, 0xFF, 0xFF}},
        EdgeCase{"8-bit immediates at both ends", "\tLDA #-128\n\tLDB #255", {0x86, 0x80, 0xC6, 0xFF}},
        EdgeCase{"16-bit immediates at both ends", "\tLDX #-32768\n\tLDY #$FFFF", {0x8E, 0x80, 0x00, 0x10, 0x8E, 0xFF, 0xFF}},
        EdgeCase{"forced 8-bit offsets at both ends", "\tLDA <127,X\n\tLDA <-128,X", {0xA6, 0x88, 0x7F, 0xA6, 0x88, 0x80}},
        EdgeCase{"16-bit offsets at both ends", "\tLDA -32768,U\n\tLDA $FFFF,U", {0xA6, 0xC9, 0x80, 0x00, 0xA6, 0xC9, 0xFF, 0xFF}},
        EdgeCase{"a word from the top of 32 bits", "\tFDB $FFFFFFFF-$FFFF0000", {0xFF, 0xFF}},
        EdgeCase{"a word from the bottom of 32 bits", "\tFDB -$80000000/$10000", {0x80, 0x00}},
        EdgeCase{"a product of 32 bits", "\tFDB $FFFF*$10001-$FFFF0000", {0xFF, 0xFF}},
        EdgeCase{"the highest decimal literal", "\tFDB 4294967295/65537", {0xFF, 0xFF}},
        EdgeCase{"the complement of a 32-bit number", "\tFDB ~$FFFF0000", {0xFF, 0xFF}},
        EdgeCase{"bit operators across both readings", "\tFDB -1^$FFFF0000\n\tFDB $80001234^-$80000000",
                 {0xFF, 0xFF, 0x12, 0x34}},
        EdgeCase{"long shifts of what fits", "\tFDB 0<<40\n\tFDB -1>>40\n\tFDB $FFFFFFFF>>16",
                 {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}}));

}  // namespace
}  // namespace asm6809_test
