// Bank switching by stores to the bank register at 0x7000.
#include "machine_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using BankTest = MachineTest;

// Banks 0 to 7 lie in image 3 and banks 8 to 11 in image 2, each 0x2000 bytes after the one
// before. Bank 9 is the second of its image, so its offset is (9 - 8) * 0x2000 = 0x2000.
struct SwitchCase {
    uint8_t bank;
    int rom;          // the file that holds the bank
    uint32_t offset;  // where in it
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "bank " << int{c.bank} << " at 0x" << std::hex << c.offset << std::dec << " of T-" << c.rom << ".ROM";
}

class BankSwitchTest : public MachineTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(BankSwitchTest, StaOfABankNumberCopiesThatBank) {
    const SwitchCase c = GetParam();
    run_code({0x86, c.bank, 0xB7, 0x70, 0x00}, 2);  // LDA #bank / STA $7000
    EXPECT_TRUE(window_holds(roms.image(c.rom).data() + c.offset));
    // The register lies 0x1000 bytes into the window that starts at 0x6000, so the copy covers the
    // number just stored: the byte read back is the bank's own, not the number.
    EXPECT_EQ(mem[0x7000], roms.image(c.rom)[c.offset + 0x1000]);
    EXPECT_EQ(current_bank, c.bank);
    EXPECT_EQ(bank_switch_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Banks, BankSwitchTest,
                         ::testing::Values(SwitchCase{0, 3, 0x0000}, SwitchCase{3, 3, 0x6000}, SwitchCase{7, 3, 0xE000},
                                           SwitchCase{8, 2, 0x0000}, SwitchCase{9, 2, 0x2000},
                                           SwitchCase{10, 2, 0x4000}, SwitchCase{11, 2, 0x6000}));

// Each form of STA and STB reaches the hook.
struct StoreForm {
    const char* name;
    std::vector<uint8_t> code;
    uint32_t instructions;
};

class BankStoreFormTest : public MachineTest, public ::testing::WithParamInterface<StoreForm> {};

// One set of registers serves the direct, indexed and extended forms, and A and B hold the same
// number, so STA and STB must end in the same bank.
TEST_P(BankStoreFormTest, Switches) {
    const StoreForm& f = GetParam();
    // The direct forms take the high byte of their address from DP: 0x70 with operand 0x00 gives
    // 0x7000. The indexed ones have postbyte 0x84, which is ,X with no offset, and so reach the
    // address in X.
    cpu.dp.v = 0x70;
    cpu.x.v = 0x7000;
    cpu.a.v = 5;
    cpu.b.v = 5;
    // The code is placed by hand because run_code takes an initializer list, not a vector.
    std::copy(f.code.begin(), f.code.end(), &mem[0x0100]);
    cpu.pc.v = 0x0100;
    cpu_execute(f.instructions);
    EXPECT_EQ(current_bank, 5u);
    EXPECT_TRUE(window_holds(roms.image(3).data() + 5 * BANK_SIZE));
}

INSTANTIATE_TEST_SUITE_P(Forms, BankStoreFormTest,
                         ::testing::Values(StoreForm{"StaDirect", {0x97, 0x00}, 1},
                                           StoreForm{"StaIndexed", {0xA7, 0x84}, 1},
                                           StoreForm{"StaExtended", {0xB7, 0x70, 0x00}, 1},
                                           StoreForm{"StbDirect", {0xD7, 0x00}, 1},
                                           StoreForm{"StbIndexed", {0xE7, 0x84}, 1},
                                           StoreForm{"StbExtended", {0xF7, 0x70, 0x00}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes that store the byte and switch nothing.
struct NoSwitchCase {
    const char* name;
    std::vector<uint8_t> code;
    uint32_t instructions;
    uint16_t address;  // where the stored byte lands
    uint8_t stored;
    // Only the INC row needs it: 0x01 in the register becomes 0x02, which is a valid bank number
    // and still must not switch.
    uint8_t before = 0;  // what that address holds first
};

class BankNoSwitchTest : public MachineTest, public ::testing::WithParamInterface<NoSwitchCase> {};

TEST_P(BankNoSwitchTest, StoresTheByteOnly) {
    const NoSwitchCase& c = GetParam();
    // 0x6000 is the first byte of the window, and none of the cases stores there.
    mem[0x6000] = 0x5A;  // a marker a bank copy would overwrite
    mem[c.address] = c.before;
    std::copy(c.code.begin(), c.code.end(), &mem[0x0100]);
    cpu.pc.v = 0x0100;
    // For the push case: PSHS A,B stores B at 0x7001 and then A at 0x7000, so A's 0x02 lands on
    // the register through the stack. The other cases do not use S.
    cpu.s.v = 0x7002;
    cpu_execute(c.instructions);
    EXPECT_EQ(mem[c.address], c.stored);
    EXPECT_EQ(mem[0x6000], 0x5A);
    // After start-up no bank is current, although the window already holds the bytes of bank 0.
    EXPECT_EQ(current_bank, NO_BANK);
    EXPECT_EQ(bank_switch_count, 0);
}

// STD and STX write two bytes from 0x7000 up: with D = 0x0003 the register gets 0x00 and 0x7001
// gets 0x03. The last two rows do store through STA at the register, but 12 and 255 lie past the
// highest bank, 11.
INSTANTIATE_TEST_SUITE_P(
    Writes, BankNoSwitchTest,
    ::testing::Values(NoSwitchCase{"Std", {0xCC, 0x00, 0x03, 0xFD, 0x70, 0x00}, 2, 0x7001, 0x03},
                      NoSwitchCase{"Stx", {0x8E, 0x00, 0x04, 0xBF, 0x70, 0x00}, 2, 0x7001, 0x04},
                      NoSwitchCase{"Clr", {0x7F, 0x70, 0x00}, 1, 0x7000, 0x00},
                      NoSwitchCase{"Inc", {0x7C, 0x70, 0x00}, 1, 0x7000, 0x02, 0x01},
                      NoSwitchCase{"StaAbove", {0x86, 0x02, 0xB7, 0x70, 0x01}, 2, 0x7001, 0x02},
                      NoSwitchCase{"StaBelow", {0x86, 0x02, 0xB7, 0x6F, 0xFF}, 2, 0x6FFF, 0x02},
                      NoSwitchCase{"PushOverTheRegister", {0x86, 0x02, 0x34, 0x06}, 2, 0x7000, 0x02},
                      NoSwitchCase{"BankTwelve", {0x86, 0x0C, 0xB7, 0x70, 0x00}, 2, 0x7000, 0x0C},
                      NoSwitchCase{"BankTwoFiftyFive", {0x86, 0xFF, 0xB7, 0x70, 0x00}, 2, 0x7000, 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

// The current bank starts as NO_BANK, not 0, so storing 0 is a change and copies. The marker shows
// it: the window can match bank 0 again only if the copy replaced the 0x5A.
TEST_F(BankTest, FirstStoreOfZeroCountsASwitch) {
    mem[0x6000] = 0x5A;
    run_code({0x4F, 0xB7, 0x70, 0x00}, 2);  // CLRA / STA $7000
    EXPECT_TRUE(window_holds(roms.image(3).data()));
    EXPECT_EQ(bank_switch_count, 1);
    EXPECT_EQ(current_bank, 0u);
}

// The marker goes in after the first switch, so a second copy would wipe it out. With no copy,
// 0x7000 keeps the stored 0x03 and not the byte of bank 3 that lies there.
TEST_F(BankTest, RepeatedBankNumberCopiesNothing) {
    run_code({0x86, 0x03, 0xB7, 0x70, 0x00}, 2);
    mem[0x6000] = 0x5A;
    run_code({0x86, 0x03, 0xB7, 0x70, 0x00}, 2);
    EXPECT_EQ(mem[0x6000], 0x5A);
    EXPECT_EQ(mem[0x7000], 0x03);
    EXPECT_EQ(bank_switch_count, 1);
}

// Two different banks give two switches: INT32_MAX goes to INT32_MIN and then to INT32_MIN + 1.
// The count has to wrap by definition, as overflow of a signed integer is undefined in C++.
TEST_F(BankTest, SwitchCountWrapsAtTheTopOfItsRange) {
    bank_switch_count = INT32_MAX;
    run_code({0x86, 0x03, 0xB7, 0x70, 0x00, 0x86, 0x04, 0xB7, 0x70, 0x00}, 4);
    EXPECT_EQ(bank_switch_count, INT32_MIN + 1);
}

// Bank 4 is switched in, then 12 is refused. The refused number still lands in memory over bank
// 4's byte at 0x7000, while the rest of the window, the current bank and the count stay as the
// first store left them.
TEST_F(BankTest, RefusedNumberKeepsTheBankInPlace) {
    run_code({0x86, 0x04, 0xB7, 0x70, 0x00, 0x86, 0x0C, 0xB7, 0x70, 0x00}, 4);
    EXPECT_EQ(current_bank, 4u);
    EXPECT_EQ(bank_switch_count, 1);
    EXPECT_EQ(mem[0x7000], 0x0C);
    EXPECT_EQ(mem[0x6000], roms.image(3)[4 * BANK_SIZE]);
}

}  // namespace
