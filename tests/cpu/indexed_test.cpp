// Effective addresses of the indexed postbytes, and what the register steps
// of the increment and decrement forms do to the instruction that uses them.
#include <utility>

#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

// The two bytes of POINTER lie here, high byte first. The indirect rows up to
// IndirectPostIncrementTwiceOnU aim their index arithmetic at this place, so they expect POINTER
// itself as the effective address.
constexpr uint16_t POINTER_PLACE = 0x2000;
constexpr uint16_t POINTER = 0x1234;

using Pokes = std::vector<std::pair<uint32_t, uint8_t>>;

// The postbyte runs in an LEA into a register the form does not use (LEAU,
// or LEAS for the forms on U), so that register receives the effective
// address while the flags stay as they are.
struct IndexedCase {
    const char* name;
    uint8_t postbyte;
    Bytes extra;
    Registers before;
    uint16_t address;
    // For the PC-relative rows this is just the starting value again, which shows that the
    // register named by the postbyte bits took no part.
    uint16_t index_after;
    // The addresses are wider than 16 bits so that a row can reach 0x10000, the guard byte just
    // past the 64 KB space.
    Pokes pokes = {};
    // PC-relative rows count from the end of the instruction: with the default place, a two-byte
    // opcode and postbyte and one offset byte 0xFE, that is 0x4003 - 2 = 0x4001.
    uint16_t at = 0x4000;
};

class Indexed : public CpuTableTest<IndexedCase> {
protected:
    // Bits 5 and 6 of the postbyte choose the index register. 0xC2 >> 5 is 6, and 6 & 3 is 2,
    // which means U.
    static bool on_u(uint8_t postbyte) { return ((postbyte >> 5) & 3) == 2; }

    // A reference is returned so that the test can overwrite the stepped register inside its
    // expected set.
    static uint16_t& index_of(Registers& r, uint8_t postbyte) {
        switch ((postbyte >> 5) & 3) {
            case 0: return r.x;
            case 1: return r.y;
            case 2: return r.u;
            default: return r.s;
        }
    }
};

TEST_P(Indexed, EffectiveAddressAndRegisterStep) {
    const IndexedCase& c = GetParam();
    // 0x32 is LEAS and 0x33 is LEAU. Were the target also the index register, the effective
    // address would overwrite the step and hide it.
    const uint8_t lea = on_u(c.postbyte) ? 0x32 : 0x33;
    Bytes code{lea, c.postbyte};
    code.insert(code.end(), c.extra.begin(), c.extra.end());
    place(POINTER_PLACE, {POINTER >> 8, POINTER & 0xFF});
    Registers before = c.before;
    // Z is left out and the other four arithmetic flags are set, so an LEA that cleared any of
    // those four would fail the comparison.
    before.cc = CC_H | CC_N | CC_V | CC_C;
    set_registers(before);
    place(c.at, code);
    // The pokes come after the code and the pointer, so a poke wins where they overlap.
    for (const auto& [address, byte] : c.pokes) mem[address] = byte;
    cpu.pc.v = c.at;
    cpu_execute(1);

    Registers expected = before;
    index_of(expected, c.postbyte) = c.index_after;
    (on_u(c.postbyte) ? expected.s : expected.u) = c.address;
    // The cast wraps the sum as the program counter does: two bytes at 0xFFFE leave it at 0x0000.
    expected.pc = static_cast<uint16_t>(c.at + code.size());
    EXPECT_EQ(registers(), expected);
}

// With bit 7 clear, the low five bits are a signed offset: 0x3D selects Y and -3, so 0x1000 gives
// 0x0FFD. Post-increment yields the address before the step, pre-decrement the one after it.
// Accumulator offsets are signed too: A = 0x80 on 0x0010 gives 0xFF90. Bit 4 adds the indirection
// when bit 7 is set. In the two guard-byte rows 0x99 waits at 0x0000, so a word read that wrapped
// would give 0xAB99 instead of 0xABCD, or an offset of 0x1299 instead of 0x1234.
const IndexedCase indexed_cases[] = {
    {"Offset5Plus15", 0x0F, {}, {.x = 0x1234}, 0x1243, 0x1234},
    {"Offset5Minus16", 0x10, {}, {.x = 0x1234}, 0x1224, 0x1234},
    {"Offset5Minus1", 0x1F, {}, {.x = 0x1234}, 0x1233, 0x1234},
    {"Offset5OnY", 0x2F, {}, {.y = 0x2000}, 0x200F, 0x2000},
    {"Offset5ZeroOnU", 0x40, {}, {.u = 0x5000}, 0x5000, 0x5000},
    {"Offset5Minus1OnS", 0x7F, {}, {.s = 0x3000}, 0x2FFF, 0x3000},
    {"Offset5Wraps", 0x1F, {}, {.x = 0x0000}, 0xFFFF, 0x0000},
    {"Offset5WithItsPostbyteAtTheTopOfMemory", 0x3D, {}, {.y = 0x1000}, 0x0FFD, 0x1000, {}, 0xFFFE},
    {"PostIncrementWraps", 0x80, {}, {.x = 0xFFFF}, 0xFFFF, 0x0000},
    {"PostIncrementTwiceOnY", 0xA1, {}, {.y = 0x1000}, 0x1000, 0x1002},
    {"PreDecrementWrapsOnU", 0xC2, {}, {.u = 0x0000}, 0xFFFF, 0xFFFF},
    {"PreDecrementTwiceWrapsOnS", 0xE3, {}, {.s = 0x0001}, 0xFFFF, 0xFFFF},
    {"NoOffset", 0x84, {}, {.x = 0x1234}, 0x1234, 0x1234},
    {"BOffsetPositive", 0x85, {}, {.b = 0x7F, .x = 0x1000}, 0x107F, 0x1000},
    {"BOffsetNegativeOnY", 0xA5, {}, {.b = 0xFF, .y = 0x1000}, 0x0FFF, 0x1000},
    {"AOffsetNegative", 0x86, {}, {.a = 0x80, .x = 0x0010}, 0xFF90, 0x0010},
    {"AOffsetPositiveOnU", 0xC6, {}, {.a = 0x10, .u = 0x1000}, 0x1010, 0x1000},
    {"Offset8Negative", 0x88, {0x80}, {.x = 0x1000}, 0x0F80, 0x1000},
    {"Offset8PositiveOnS", 0xE8, {0x7F}, {.s = 0x1000}, 0x107F, 0x1000},
    {"Offset16", 0x89, {0x80, 0x00}, {.x = 0x1000}, 0x9000, 0x1000},
    {"Offset16WrapsOnU", 0xC9, {0xFF, 0xFF}, {.u = 0x0000}, 0xFFFF, 0x0000},
    {"DOffsetMinus1", 0x8B, {}, {.a = 0xFF, .b = 0xFF, .x = 0x1000}, 0x0FFF, 0x1000},
    {"DOffsetOnS", 0xEB, {}, {.a = 0x01, .b = 0x02, .s = 0x1000}, 0x1102, 0x1000},
    {"PcRelative8Back", 0x8C, {0xFE}, {.x = 0x1111}, 0x4001, 0x1111},
    {"PcRelative8Forward", 0x8C, {0x10}, {.x = 0x1111}, 0x4013, 0x1111},
    {"PcRelative16", 0x8D, {0x00, 0x10}, {.x = 0x1111}, 0x4014, 0x1111},
    {"PcRelative16Wraps", 0x8D, {0xC0, 0x00}, {}, 0x0004, 0x0000},
    {"IndirectPostIncrementTwice", 0x91, {}, {.x = 0x2000}, POINTER, 0x2002},
    {"IndirectPreDecrementTwiceOnY", 0xB3, {}, {.y = 0x2002}, POINTER, 0x2000},
    {"IndirectNoOffset", 0x94, {}, {.x = 0x2000}, POINTER, 0x2000},
    {"IndirectBOffsetOnS", 0xF5, {}, {.b = 0x02, .s = 0x1FFE}, POINTER, 0x1FFE},
    {"IndirectAOffsetOnU", 0xD6, {}, {.a = 0xFE, .u = 0x2002}, POINTER, 0x2002},
    {"IndirectOffset8", 0x98, {0x10}, {.x = 0x1FF0}, POINTER, 0x1FF0},
    {"IndirectOffset16", 0x99, {0x10, 0x00}, {.x = 0x1000}, POINTER, 0x1000},
    {"IndirectDOffsetOnY", 0xBB, {}, {.a = 0x10, .b = 0x00, .y = 0x1000}, POINTER, 0x1000},
    {"IndirectPostIncrementTwiceOnU", 0xD1, {}, {.u = 0x2000}, POINTER, 0x2002},
    {"IndirectPointerAtTopTakesGuardByte",
     0x94,
     {},
     {.x = 0xFFFF},
     0xABCD,
     0xFFFF,
     {{0xFFFF, 0xAB}, {0x10000, 0xCD}, {0x0000, 0x99}}},
    {"Offset16AtTopTakesGuardByte", 0x89, {0x12, 0x34}, {.x = 0x1000}, 0x2234, 0x1000, {{0x0000, 0x99}}, 0xFFFD},
};

INSTANTIATE_TEST_SUITE_P(Postbytes, Indexed, ::testing::ValuesIn(indexed_cases), CaseName{});

// An instruction on the very register that its addressing form steps: the
// step happens first, the instruction's own access second.
struct SelfIndexCase {
    const char* name;
    Bytes code;
    uint16_t x_after;
    // The two bytes at X_START once the instruction is done; they change only in the store row.
    Bytes memory_after;
};

constexpr uint16_t X_START = 0x2000;

class SelfIndex : public CpuTableTest<SelfIndexCase> {};

TEST_P(SelfIndex, StepComesBeforeTheAccess) {
    const SelfIndexCase& c = GetParam();
    // The bytes differ from each other and from the address, so a loaded word cannot be mistaken
    // for a stepped X.
    place(X_START, {0xAB, 0xCD});
    set_registers({.x = X_START});
    run(0x1000, c.code);
    EXPECT_EQ(cpu.x.v, c.x_after);
    EXPECT_EQ(bytes_at(X_START, 2), c.memory_after);
}

// LEAX ,X+ steps X to 0x2001 and then writes the old address 0x2000 back over it, so X seems
// untouched. STX ,X++ stores the stepped value 0x2002 at the old address 0x2000. LDX ,X++ loses
// its step to the loaded word.
const SelfIndexCase self_index_cases[] = {
    {"LeaxPostIncrementKeepsX", {0x30, 0x80}, X_START, {0xAB, 0xCD}},
    {"LeaxPostIncrementTwiceKeepsX", {0x30, 0x81}, X_START, {0xAB, 0xCD}},
    {"LeaxPreDecrementLowersX", {0x30, 0x82}, X_START - 1, {0xAB, 0xCD}},
    {"LeaxPreDecrementTwiceLowersX", {0x30, 0x83}, X_START - 2, {0xAB, 0xCD}},
    {"LdxPostIncrementTwiceLoadsWord", {0xAE, 0x81}, 0xABCD, {0xAB, 0xCD}},
    {"StxPostIncrementTwiceStoresSteppedX", {0xAF, 0x81}, X_START + 2, {0x20, 0x02}},
};

INSTANTIATE_TEST_SUITE_P(Forms, SelfIndex, ::testing::ValuesIn(self_index_cases), CaseName{});

}  // namespace
