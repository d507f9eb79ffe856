// Results and condition codes of the 8-bit and 16-bit register operations.
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

// An 8-bit operation with an immediate operand on A or B.
struct Accumulator8Case {
    const char* name;
    Bytes code;
    uint8_t a;
    uint8_t b;
    uint8_t cc;
    uint8_t a_after;
    uint8_t b_after;
    // The whole CC byte expected afterwards, not only the flags the operation writes, so a row
    // also proves which bits are left alone.
    uint8_t cc_after;
};

class Accumulator8 : public CpuTableTest<Accumulator8Case> {};

TEST_P(Accumulator8, ResultAndFlags) {
    const Accumulator8Case& c = GetParam();
    set_registers({.a = c.a, .b = c.b, .cc = c.cc});
    run(0x1000, c.code);
    // Both accumulators are compared in every row: an operation on one must not disturb the other,
    // and compares and bit tests must leave their own operand as it was.
    EXPECT_EQ(cpu.a.v, c.a_after);
    EXPECT_EQ(cpu.b.v, c.b_after);
    EXPECT_EQ(packed_cc(), c.cc_after);
    // Every row is one opcode and one immediate byte, so a fixed end address holds. A row of
    // another length would need it derived from the code.
    EXPECT_EQ(cpu.pc.v, 0x1002);
}

// Several rows start with flags the operation has to clear, so a stale flag shows up. ADDA of 0x01
// to 0x7F gives 0x80: the low nibbles carry (H), bit 7 is set (N) and two positive operands gave a
// negative result (V). In the subtract and compare rows H is the borrow out of the low nibble:
// 0x80 - 0x01 sets it, 0x30 - 0x10 clears it. The logic and load rows clear V and leave H and C.
const Accumulator8Case accumulator8_cases[] = {
    {"AddaSignedOverflow", {0x8B, 0x01}, 0x7F, 0x00, 0, 0x80, 0x00, H | N | V},
    {"AddaCarryToZero", {0x8B, 0x01}, 0xFF, 0x00, 0, 0x00, 0x00, H | Z | C},
    {"AddaNegativeOverflow", {0x8B, 0x80}, 0x80, 0x00, 0, 0x00, 0x00, Z | V | C},
    {"AddbHalfCarry", {0xCB, 0x08}, 0x00, 0x08, N | Z, 0x00, 0x10, H},
    {"AddaKeepsControlBits", {0x8B, 0x00}, 0x01, 0x00, CC_CONTROL | Z, 0x01, 0x00, CC_CONTROL},
    {"AdcaCarryInToZero", {0x89, 0x00}, 0xFF, 0x00, C, 0x00, 0x00, H | Z | C},
    {"AdcaCarryInHalfCarry", {0x89, 0x00}, 0x0F, 0x00, C, 0x10, 0x00, H},
    {"AdcbCarryOut", {0xC9, 0x80}, 0x00, 0x80, 0, 0x00, 0x00, Z | V | C},
    {"AdcaNoCarryIn", {0x89, 0x01}, 0x01, 0x00, Z, 0x02, 0x00, 0},
    {"SubaBorrow", {0x80, 0x01}, 0x00, 0x00, 0, 0xFF, 0x00, H | N | C},
    {"SubaOverflow", {0x80, 0x01}, 0x80, 0x00, 0, 0x7F, 0x00, H | V},
    {"SubbToZero", {0xC0, 0x05}, 0x00, 0x05, N | C, 0x00, 0x00, Z},
    {"SubaWithoutHalfBorrow", {0x80, 0x10}, 0x30, 0x00, H, 0x20, 0x00, 0},
    {"CmpaBorrowLeavesA", {0x81, 0x01}, 0x00, 0x00, 0, 0x00, 0x00, H | N | C},
    {"CmpbOverflowLeavesB", {0xC1, 0x01}, 0x00, 0x80, 0, 0x00, 0x80, H | V},
    {"CmpaEqual", {0x81, 0x42}, 0x42, 0x00, N | V | C, 0x42, 0x00, Z},
    {"SbcaBorrowIn", {0x82, 0x00}, 0x00, 0x00, C, 0xFF, 0x00, H | N | C},
    {"SbcaNoBorrowIn", {0x82, 0x0F}, 0x10, 0x00, 0, 0x01, 0x00, H},
    {"SbcbBorrowInOverflow", {0xC2, 0x00}, 0x00, 0x80, C, 0x00, 0x7F, H | V},
    {"SbcaBorrowInToZero", {0x82, 0x00}, 0x01, 0x00, C, 0x00, 0x00, Z},
    {"AndaKeepsHalfAndCarry", {0x84, 0x80}, 0xF0, 0x00, H | V | C, 0x80, 0x00, H | N | C},
    {"AndbToZero", {0xC4, 0xF0}, 0x00, 0x0F, N, 0x00, 0x00, Z},
    {"BitaLeavesAAndCarry", {0x85, 0x80}, 0x81, 0x00, V | C, 0x81, 0x00, N | C},
    {"BitbZero", {0xC5, 0x02}, 0x00, 0x01, 0, 0x00, 0x01, Z},
    {"OraZeroKeepsCarry", {0x8A, 0x00}, 0x00, 0x00, V | C, 0x00, 0x00, Z | C},
    {"OrbNegative", {0xCA, 0x80}, 0x00, 0x40, 0, 0x00, 0xC0, N},
    {"EoraZeroKeepsHalf", {0x88, 0xFF}, 0xFF, 0x00, H | V, 0x00, 0x00, H | Z},
    {"EorbNegative", {0xC8, 0xF0}, 0x00, 0x0F, 0, 0x00, 0xFF, N},
    {"LdaNegativeKeepsCarry", {0x86, 0x80}, 0x00, 0x00, V | C, 0x80, 0x00, N | C},
    {"LdbZeroKeepsHalfAndCarry", {0xC6, 0x00}, 0x00, 0x55, H | N | V | C, 0x00, 0x00, H | Z | C},
};

// GoogleTest needs the names generated within one instantiation to be unique and made of letters,
// digits or underscores, so new rows should be named accordingly.
INSTANTIATE_TEST_SUITE_P(Families, Accumulator8, ::testing::ValuesIn(accumulator8_cases), CaseName{});

enum class Wide { D, X, Y, U, S };

// Gives a reference so that set_wide can write through it. Callers deal with D first: it has no
// case here and would fall to the default, which is S.
uint16_t& wide_register(Wide r) {
    switch (r) {
        case Wide::X: return cpu.x.v;
        case Wide::Y: return cpu.y.v;
        case Wide::U: return cpu.u.v;
        default: return cpu.s.v;
    }
}

void set_wide(Wide r, uint16_t v) {
    if (r == Wide::D) write_d(v);
    else wide_register(r) = v;
}

uint16_t wide(Wide r) { return r == Wide::D ? static_cast<uint16_t>(read_d()) : wide_register(r); }

// A 16-bit operation with an immediate operand. None of them touches H:
// each table row sets or clears H against what the host's own half carry of
// the low bytes would give.
struct Register16Case {
    const char* name;
    Bytes code;
    Wide reg;
    uint16_t value;
    uint8_t cc;
    uint16_t value_after;
    uint8_t cc_after;
};

class Register16 : public CpuTableTest<Register16Case> {};

TEST_P(Register16, ResultAndFlags) {
    const Register16Case& c = GetParam();
    set_cc(c.cc);
    set_wide(c.reg, c.value);
    run(0x1000, c.code);
    // Compare rows carry the same number in value and value_after, which proves that the
    // difference is not written back.
    EXPECT_EQ(wide(c.reg), c.value_after);
    EXPECT_EQ(packed_cc(), c.cc_after);
    // The length comes from the row because some opcodes have a 0x10 or 0x11 prefix: three bytes
    // without it, four with it.
    EXPECT_EQ(cpu.pc.v, 0x1000 + c.code.size());
}

// CMPS of 0x7FFF with 0xFFFF shows V and C together: the difference wraps to 0x8000, which borrows
// (C), is negative (N) and has the wrong sign for a positive less a negative number (V). Load rows
// clear V and keep C.
const Register16Case register16_cases[] = {
    {"AdddOverflowLeavesHalfClear", {0xC3, 0x00, 0x01}, Wide::D, 0x7FFF, 0, 0x8000, N | V},
    {"AdddLeavesHalfSet", {0xC3, 0x01, 0x00}, Wide::D, 0x0100, H, 0x0200, H},
    {"AdddCarryToZero", {0xC3, 0x00, 0x01}, Wide::D, 0xFFFF, 0, 0x0000, Z | C},
    {"SubdBorrowLeavesHalfClear", {0x83, 0x00, 0x01}, Wide::D, 0x0000, 0, 0xFFFF, N | C},
    {"SubdOverflow", {0x83, 0x00, 0x01}, Wide::D, 0x8000, 0, 0x7FFF, V},
    {"SubdToZeroLeavesHalfSet", {0x83, 0x12, 0x34}, Wide::D, 0x1234, H | N | C, 0x0000, H | Z},
    {"CmpdBorrowLeavesD", {0x10, 0x83, 0x00, 0x01}, Wide::D, 0x0000, 0, 0x0000, N | C},
    {"CmpxOverflowLeavesHalfClear", {0x8C, 0x00, 0x01}, Wide::X, 0x8000, 0, 0x8000, V},
    {"CmpyEqualLeavesHalfSet", {0x10, 0x8C, 0x10, 0x00}, Wide::Y, 0x1000, H, 0x1000, H | Z},
    {"CmpuGreaterClearsFlags", {0x11, 0x83, 0x00, 0x01}, Wide::U, 0x0010, N | Z | V | C, 0x0010, 0},
    {"CmpsOverflowAndBorrow", {0x11, 0x8C, 0xFF, 0xFF}, Wide::S, 0x7FFF, 0, 0x7FFF, N | V | C},
    {"LddNegativeKeepsCarry", {0xCC, 0x80, 0x00}, Wide::D, 0x0000, V | C, 0x8000, N | C},
    {"LdxZeroKeepsHalfAndCarry", {0x8E, 0x00, 0x00}, Wide::X, 0x1234, H | N | V | C, 0x0000, H | Z | C},
    {"LdyNegative", {0x10, 0x8E, 0xFF, 0xFF}, Wide::Y, 0x0000, 0, 0xFFFF, N},
    {"LduPositive", {0xCE, 0x00, 0x01}, Wide::U, 0x0000, Z, 0x0001, 0},
    {"LdsNegative", {0x10, 0xCE, 0x80, 0x01}, Wide::S, 0x0000, V, 0x8001, N},
};

INSTANTIATE_TEST_SUITE_P(Families, Register16, ::testing::ValuesIn(register16_cases), CaseName{});

}  // namespace
