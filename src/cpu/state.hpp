// The processor state and the 6809 memory image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace torvex {

constexpr uint32_t ADDRESS_SPACE = 0x10000;
// The address space plus the guard byte that a 16-bit access at 0xFFFF reaches.
constexpr uint32_t MEMORY_IMAGE_SIZE = ADDRESS_SPACE + 1;

// One 16-byte slot of the register block: the value first, least significant
// byte first, the rest zero. The snapshot file copies these slots raw.
template <typename T>
struct RegisterSlot {
    T v;
    uint8_t unused[16 - sizeof(T)];
};

struct CpuState {
    uint8_t* mem;
    uint32_t remaining;
    RegisterSlot<uint32_t> host_flags;
    RegisterSlot<uint16_t> pc;
    RegisterSlot<uint16_t> x;
    RegisterSlot<uint16_t> y;
    RegisterSlot<uint16_t> u;
    RegisterSlot<uint16_t> s;
    RegisterSlot<uint8_t> dp;
    RegisterSlot<uint8_t> cc;
    RegisterSlot<uint8_t> b;
    RegisterSlot<uint8_t> a;
};

static_assert(sizeof(RegisterSlot<uint32_t>) == 16 && sizeof(RegisterSlot<uint8_t>) == 16);
static_assert(offsetof(CpuState, a) - offsetof(CpuState, host_flags) == 9 * 16,
              "the register block is ten 16-byte slots");

extern CpuState cpu;

// The image itself lives at a fixed place so that every access is one
// absolute load or store; cpu.mem points at it once cpu_init has run.
extern uint8_t mem[MEMORY_IMAGE_SIZE];

// A 16-bit address carried in a whole host register, so that it indexes the
// image without being widened first. Its upper bits are always zero.
using Address = uint64_t;

inline uint32_t read_word(Address address) {
    uint16_t raw;
    std::memcpy(&raw, &mem[address], 2);
    return __builtin_bswap16(raw);
}

inline void write_word(Address address, uint32_t value) {
    const uint16_t raw = __builtin_bswap16(static_cast<uint16_t>(value));
    std::memcpy(&mem[address], &raw, 2);
}

inline uint32_t wrap16(uint32_t value) { return value & 0xFFFF; }

#if defined(__x86_64__)
// a + n modulo 0x10000 as one 16-bit host addition, which wraps by itself and
// leaves the upper bits of the register untouched. This is address arithmetic,
// not a condition code: x86-64 keeps it whichever path gives the flags.
inline Address add16(Address a, uint16_t n) {
    asm("addw %w1, %w0" : "+r"(a) : "ri"(n) : "cc");
    return a;
}
#else
// Other hosts have no 16-bit addition in a register: a + n, then the mask.
inline Address add16(Address a, uint16_t n) { return static_cast<uint16_t>(a + n); }
#endif

inline uint32_t read_d() { return (uint32_t{cpu.a.v} << 8) | cpu.b.v; }

inline void write_d(uint32_t value) {
    cpu.a.v = static_cast<uint8_t>(value >> 8);
    cpu.b.v = static_cast<uint8_t>(value);
}

}  // namespace torvex
