// A processor over a zeroed memory image, and what the CPU tests share:
// the whole register set as one value, placing bytes and running code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "cpu/state.hpp"

using Bytes = std::vector<uint8_t>;

// The flag bits of the CC byte under short names, for tables of flags.
namespace cc_bits {
constexpr uint8_t H = torvex::CC_H, N = torvex::CC_N, Z = torvex::CC_Z, V = torvex::CC_V, C = torvex::CC_C;
}  // namespace cc_bits

// Every register of the processor; CC is the packed byte.
struct Registers {
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t dp = 0;
    uint8_t cc = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t u = 0;
    uint16_t s = 0;
    uint16_t pc = 0;

    bool operator==(const Registers&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Registers& r) {
    const auto flags = os.flags();
    os << std::hex << std::uppercase << "{A=" << unsigned{r.a} << " B=" << unsigned{r.b} << " DP=" << unsigned{r.dp}
       << " CC=" << unsigned{r.cc} << " X=" << r.x << " Y=" << r.y << " U=" << r.u << " S=" << r.s << " PC=" << r.pc
       << "}";
    os.flags(flags);
    return os;
}

// Loads every register; the flags follow the CC byte.
inline void set_registers(const Registers& r) {
    torvex::cpu.a.v = r.a;
    torvex::cpu.b.v = r.b;
    torvex::cpu.dp.v = r.dp;
    torvex::cpu.cc.v = r.cc;
    torvex::cpu.x.v = r.x;
    torvex::cpu.y.v = r.y;
    torvex::cpu.u.v = r.u;
    torvex::cpu.s.v = r.s;
    torvex::cpu.pc.v = r.pc;
    torvex::cc_unpack();
}

inline Registers registers() {
    torvex::cc_pack();
    return {torvex::cpu.a.v, torvex::cpu.b.v, torvex::cpu.dp.v, torvex::cpu.cc.v, torvex::cpu.x.v,
            torvex::cpu.y.v, torvex::cpu.u.v, torvex::cpu.s.v, torvex::cpu.pc.v};
}

inline void set_cc(uint8_t cc) {
    torvex::cpu.cc.v = cc;
    torvex::cc_unpack();
}

inline uint8_t packed_cc() {
    torvex::cc_pack();
    return torvex::cpu.cc.v;
}

// Stores BYTES from ADDRESS upward without wrapping, so a run that passes
// 0xFFFF ends in the guard byte.
inline void place(uint32_t address, const Bytes& bytes) {
    ASSERT_LE(address + bytes.size(), torvex::MEMORY_IMAGE_SIZE);
    for (const uint8_t byte : bytes) torvex::mem[address++] = byte;
}

inline Bytes bytes_at(uint32_t address, std::size_t count) {
    return Bytes(&torvex::mem[address], &torvex::mem[address + count]);
}

template <typename Base>
class CpuFixture : public Base {
protected:
    void SetUp() override {
        torvex::cpu_init();
        set_registers({});
    }

    // Places CODE at AT, starts there and runs INSTRUCTIONS instructions.
    static void run(uint16_t at, const Bytes& code, uint32_t instructions = 1) {
        place(at, code);
        torvex::cpu.pc.v = at;
        torvex::cpu_execute(instructions);
    }
};

using CpuTest = CpuFixture<::testing::Test>;

template <typename Case>
using CpuTableTest = CpuFixture<::testing::TestWithParam<Case>>;

// Names each row of a table after its `name` field.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
