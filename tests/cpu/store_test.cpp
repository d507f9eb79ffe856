// Stores: the bytes they write, their flags, which of them reach the bank
// hook, and writes into the upper half of the image.
#include <algorithm>
#include <array>

#include "cpu_fixture.hpp"
#include "machine/bank.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace cc_bits;

// Runs single store instructions on the emulated CPU and compares the memory and flags they leave
// with expected values. The first suite loads registers, runs the code from 0x1000 and checks
// TARGET. The bank suites build on WithBanks, whose setup fills the shared bank globals, so its
// order matters; they then tell a real switch from a plain byte write by the current bank, the
// switch count and the window's contents. The last tests store above 0x8000 and load the value
// back with a second instruction.
constexpr uint16_t TARGET = 0x2000;
// No row stores this value, so a byte that still holds it was not written.
constexpr uint8_t OLD_BYTE = 0xEE;

struct StoreCase {
    const char* name;
    Bytes code;
    Registers before;
    // Its length sets how many bytes are compared; at most two, since the test prepares two bytes
    // and a guard.
    Bytes stored;
    // The whole CC byte, so flags that the store must keep are listed too.
    uint8_t cc_after;
};

class Stores : public CpuTableTest<StoreCase> {};

TEST_P(Stores, BytesAndFlags) {
    const StoreCase& c = GetParam();
    place(TARGET, {OLD_BYTE, OLD_BYTE, OLD_BYTE});
    set_registers(c.before);
    run(0x1000, c.code);
    EXPECT_EQ(bytes_at(TARGET, c.stored.size()), c.stored);
    // The byte just past the store must be untouched: for STA this is 0x2001, for STD 0x2002, so a
    // store that is too wide fails.
    EXPECT_EQ(mem[TARGET + c.stored.size()], OLD_BYTE);
    EXPECT_EQ(packed_cc(), c.cc_after);
}

// Each operand is 0x2000, the value of TARGET. N and Z follow the stored value, V is cleared, and
// C and H stay. STD with A = 0x80 and B = 0x01 writes 0x80 first, then 0x01, and sets N from the
// top bit.
const StoreCase store_cases[] = {
    {"StaNegativeKeepsCarry", {0xB7, 0x20, 0x00}, {.a = 0x80, .cc = V | C}, {0x80}, N | C},
    {"StbZero", {0xF7, 0x20, 0x00}, {.b = 0x00, .cc = N | V}, {0x00}, Z},
    {"StdNegative", {0xFD, 0x20, 0x00}, {.a = 0x80, .b = 0x01, .cc = V}, {0x80, 0x01}, N},
    {"StxZeroKeepsHalf", {0xBF, 0x20, 0x00}, {.cc = H | N | V, .x = 0x0000}, {0x00, 0x00}, H | Z},
    {"StyPositive", {0x10, 0xBF, 0x20, 0x00}, {.cc = Z | V, .y = 0x1234}, {0x12, 0x34}, 0},
    {"StuNegative", {0xFF, 0x20, 0x00}, {.u = 0xFFFF}, {0xFF, 0xFF}, N},
    {"StsZeroKeepsCarry", {0x10, 0xFF, 0x20, 0x00}, {.cc = C, .s = 0x0000}, {0x00, 0x00}, Z | C},
};

INSTANTIATE_TEST_SUITE_P(Families, Stores, ::testing::ValuesIn(store_cases), CaseName{});

constexpr uint32_t START_BANK = 5;
constexpr uint32_t NEW_BANK = 1;
// Must differ from the banks' own fill bytes, which start at 0x10, or a copy into the window would
// go unseen.
constexpr uint8_t WINDOW_FILL = 0xEE;

// Twelve distinct banks with bank 5 switched in, the window then filled so
// that a later copy shows; the bank state goes back to none afterwards.
template <typename Base>
class WithBanks : public CpuFixture<Base> {
protected:
    void SetUp() override {
        CpuFixture<Base>::SetUp();
        bank_reset();
        for (uint32_t i = 0; i < BANK_COUNT; ++i) {
            // One value per bank, so bank 1 is all 0x11 and bank 5 all 0x15.
            banks_[i].fill(static_cast<uint8_t>(0x10 + i));
            bank_table[i] = banks_[i].data();
        }
        mem[BANK_REGISTER] = START_BANK;
        // A direct write to mem does not switch anything, so the hook is called by hand.
        bank_write_hook(BANK_REGISTER);
        std::fill(&mem[BANK_WINDOW], &mem[BANK_WINDOW + BANK_SIZE], WINDOW_FILL);
        // Set again so that the register holds 5 whatever the hook and the fill left there; the
        // INC and DEC rows count from it.
        mem[BANK_REGISTER] = START_BANK;
        // Cleared last, so the tests count only switches made by their own code.
        bank_switch_count = 0;
    }

    // bank_table points into banks_, which dies with the fixture, so the reset must come first.
    void TearDown() override { bank_reset(); }

    bool window_holds(uint32_t bank) const {
        return std::equal(banks_[bank].begin(), banks_[bank].end(), &mem[BANK_WINDOW]);
    }

    // One window byte is enough, because a copied bank would put its own fill value there instead
    // of 0xEE. The register's byte is left to the caller, as it differs by case.
    void expect_no_switch() const {
        EXPECT_EQ(current_bank, START_BANK);
        EXPECT_EQ(bank_switch_count, 0);
        EXPECT_EQ(mem[BANK_WINDOW], WINDOW_FILL);
    }

private:
    std::array<std::array<uint8_t, BANK_SIZE>, BANK_COUNT> banks_{};
};

// A write to the bank register: STA and STB switch banks, every other write
// only changes the byte.
struct BankStoreCase {
    const char* name;
    Bytes code;
    Registers before;
    bool switches;
    // Checked only when switches is false; the switching rows just put 0 here.
    uint8_t byte_after;
};

class BankStore : public WithBanks<::testing::TestWithParam<BankStoreCase>> {};

TEST_P(BankStore, SwitchesOnlyForStaAndStb) {
    const BankStoreCase& c = GetParam();
    set_registers(c.before);
    run(0x1000, c.code);
    if (c.switches) {
        EXPECT_EQ(current_bank, NEW_BANK);
        EXPECT_EQ(bank_switch_count, 1);
        EXPECT_TRUE(window_holds(NEW_BANK));
    } else {
        expect_no_switch();
        EXPECT_EQ(mem[BANK_REGISTER], c.byte_after);
    }
}

// Each row reaches 0x7000 its own way: DP 0x70 with offset 0x00, or X = 0x7001 with postbyte 0x1F,
// which means -1,X. Pushes decrement first, so S = 0x7002 puts the low byte of X at 0x7001 and the
// high byte, 0x01, at 0x7000.
const BankStoreCase bank_store_cases[] = {
    {"StaExtended", {0xB7, 0x70, 0x00}, {.a = NEW_BANK}, true, 0},
    {"StbDirect", {0xD7, 0x00}, {.b = NEW_BANK, .dp = 0x70}, true, 0},
    {"StaIndexed", {0xA7, 0x84}, {.a = NEW_BANK, .x = 0x7000}, true, 0},
    {"StbIndexed", {0xE7, 0x1F}, {.b = NEW_BANK, .x = 0x7001}, true, 0},
    {"StdWritesByteOnly", {0xFD, 0x70, 0x00}, {.a = NEW_BANK, .b = 0x02}, false, NEW_BANK},
    {"StxWritesByteOnly", {0xBF, 0x70, 0x00}, {.x = 0x0102}, false, NEW_BANK},
    {"ClrWritesByteOnly", {0x7F, 0x70, 0x00}, {}, false, 0x00},
    {"IncWritesByteOnly", {0x7C, 0x70, 0x00}, {}, false, START_BANK + 1},
    {"DecWritesByteOnly", {0x0A, 0x00}, {.dp = 0x70}, false, START_BANK - 1},
    {"PshsByteWritesByteOnly", {0x34, 0x02}, {.a = NEW_BANK, .s = 0x7001}, false, NEW_BANK},
    {"PshsWordWritesByteOnly", {0x34, 0x10}, {.x = 0x0102, .s = 0x7002}, false, NEW_BANK},
    {"PshuByteWritesByteOnly", {0x36, 0x04}, {.b = NEW_BANK, .u = 0x7001}, false, NEW_BANK},
};

INSTANTIATE_TEST_SUITE_P(BankRegister, BankStore, ::testing::ValuesIn(bank_store_cases), CaseName{});

using InterruptOverBankRegister = WithBanks<::testing::Test>;

TEST_F(InterruptOverBankRegister, PushesWithoutSwitching) {
    // An IRQ pushes twelve bytes downwards, PC first and CC last. From 0x700B the eleventh byte,
    // A, lands on 0x7000 and CC on 0x6FFF.
    set_registers({.a = NEW_BANK, .s = 0x700B});
    ASSERT_TRUE(cpu_irq());
    expect_no_switch();
    EXPECT_EQ(mem[BANK_REGISTER], NEW_BANK);
}

using UpperImage = CpuTest;

TEST_F(UpperImage, ByteStoreReadsBack) {
    set_registers({.a = 0x5A});
    // STA then LDB at the same address, hence two instructions; memory and the load path are both
    // checked.
    run(0x1000, {0xB7, 0x90, 0x00, 0xF6, 0x90, 0x00}, 2);
    EXPECT_EQ(mem[0x9000], 0x5A);
    EXPECT_EQ(cpu.b.v, 0x5A);
}

TEST_F(UpperImage, WordStoreReadsBack) {
    set_registers({.a = 0x12, .b = 0x34});
    // STD then LDX: the high byte goes to the lower address, and X must join the two in the same
    // order.
    run(0x1000, {0xFD, 0xC0, 0x00, 0xBE, 0xC0, 0x00}, 2);
    EXPECT_EQ(bytes_at(0xC000, 2), (Bytes{0x12, 0x34}));
    EXPECT_EQ(cpu.x.v, 0x1234);
}

}  // namespace
