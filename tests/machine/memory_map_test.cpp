// The memory image as the board starts.
#include "machine_fixture.hpp"

namespace {

using namespace torvex;

using MemoryMapTest = MachineTest;

// The upper half of image 2 appears at its own addresses, except for two bytes at 0x800A and
// 0x800B. Below the window the memory is 0xFF but for the three bytes at 0x14 to 0x16.
TEST_F(MemoryMapTest, StartImage) {
    const auto& program = roms.image(2);
    const auto& banks = roms.image(3);
    EXPECT_TRUE(window_holds(banks.data()));
    for (uint32_t address = 0x8000; address < 0x10000; ++address) {
        const uint8_t want = address == 0x800A ? 0x63 : address == 0x800B ? 0xE7 : program[address];
        ASSERT_EQ(mem[address], want) << std::hex << address;
    }
    for (uint32_t address = 0; address < 0x6000; ++address) {
        const uint8_t want = address == 0x14 ? 0xCF : address == 0x15 ? 0x3F : address == 0x16 ? 0x20 : 0xFF;
        ASSERT_EQ(mem[address], want) << std::hex << address;
    }
    EXPECT_EQ(current_bank, NO_BANK);
    EXPECT_EQ(bank_switch_count, 0);
    EXPECT_EQ(cpu.pc.v, 0x8000);
}

// 0x10000 is the byte just past the 64K address space, so a copy one byte too long would change
// it.
TEST_F(MemoryMapTest, MappingLeavesTheGuardByte) {
    mem[0x10000] = 0x5A;
    map_roms();
    EXPECT_EQ(mem[0x10000], 0x5A);
}

// A processor reset sends PC back to 0x8000 but keeps A, the RAM and the bank switched in.
TEST_F(MemoryMapTest, ResetTouchesOnlyTheProcessor) {
    run_code({0x86, 0x03, 0xB7, 0x70, 0x00}, 2);  // LDA #3 / STA $7000
    mem[0x0040] = 0x12;
    cpu.a.v = 0x44;
    cpu_reset();
    EXPECT_EQ(current_bank, 3u);
    EXPECT_EQ(mem[0x0040], 0x12);
    EXPECT_EQ(cpu.a.v, 0x44);
    EXPECT_EQ(cpu.pc.v, 0x8000);
}

}  // namespace
