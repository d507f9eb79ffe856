// A machine started from a generated ROM set, as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "cpu/cpu.hpp"
#include "machine/bank.hpp"
#include "machine/rom_set.hpp"
#include "services/session/start_up.hpp"
#include "support/rom_fixture.hpp"
#include "support/written_text.hpp"

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
        test_support::WrittenText progress;
        ASSERT_EQ(torvex::load_machine(roms.dir().string(), progress.stream()), 0) << progress.text();
        torvex::reset_machine();
    }

    void TearDown() override { torvex::end_machine(); }

    // Runs a few instructions placed in RAM at 0x0100.
    void run_code(std::initializer_list<uint8_t> code, uint32_t instructions) {
        std::copy(code.begin(), code.end(), &torvex::mem[0x0100]);
        torvex::cpu.pc.v = 0x0100;
        torvex::cpu_execute(instructions);
    }

    bool window_holds(const uint8_t* source) const {
        return std::memcmp(&torvex::mem[torvex::BANK_WINDOW], source, torvex::BANK_SIZE) == 0;
    }

    RomFixture roms;
};
