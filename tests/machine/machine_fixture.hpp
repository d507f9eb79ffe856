// A machine started from a generated ROM set, as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "cpu/cpu.hpp"
#include "machine/bank.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"
#include "support/rom_fixture.hpp"
#include "support/stdout_capture.hpp"

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
        current_bank = NO_BANK;
        bank_switch_count = 0;
        StdoutCapture quiet;
        ASSERT_EQ(load_roms(rom_images, roms.dir().string()), 0);
        ASSERT_TRUE(cpu_init());
        map_roms();
        cpu_reset();
        write_start_switches();
    }

    void TearDown() override { free_roms(); }

    // Runs a few instructions placed in RAM at 0x0100.
    void run_code(std::initializer_list<uint8_t> code, uint32_t instructions) {
        std::copy(code.begin(), code.end(), &mem[0x0100]);
        cpu.pc.v = 0x0100;
        cpu_execute(instructions);
    }

    bool window_holds(const uint8_t* source) const { return std::memcmp(&mem[BANK_WINDOW], source, BANK_SIZE) == 0; }

    RomFixture roms;
};
