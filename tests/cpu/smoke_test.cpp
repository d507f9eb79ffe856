/*
 * Runs LDA #$7F and ADDA #1 from $1000, then checks A and PC.
 */
#include <gtest/gtest.h>
#include "cpu/cpu.hpp"
TEST(Smoke, Runs) {
    cpu_init();
    const uint8_t prog[] = {0x86, 0x7F, 0x8B, 0x01, 0x20, 0xFE};
    memcpy(&mem[0x1000], prog, sizeof prog);
    cpu.pc.v = 0x1000;
    cpu_execute(2);
    EXPECT_EQ(cpu.a.v, 0x80);
    EXPECT_EQ(cpu.pc.v, 0x1004);
}
