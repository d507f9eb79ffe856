// Indexed addressing: one routine per postbyte that forms the effective address.
#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/routines.hpp"
#include "cpu/state.hpp"

namespace {

constexpr Reg index_register_of(uint8_t postbyte) {
    constexpr Reg regs[4] = {Reg::X, Reg::Y, Reg::U, Reg::S};
    return regs[(postbyte >> 5) & 3];
}

constexpr bool ea_implemented(uint8_t postbyte) {
    if (!(postbyte & 0x80)) return true;
    const uint8_t form = postbyte & 0x0F;
    const bool indirect = postbyte & 0x10;
    if (postbyte == 0x8C || postbyte == 0x8D) return true;
    switch (form) {
        case 0x0: case 0x2: return !indirect;
        case 0x1: case 0x3: case 0x4: case 0x5: case 0x6: case 0x8: case 0x9: case 0xB: return true;
        default: return false;
    }
}

template <uint8_t PB>
struct EaRule {
    static void run(Address pc, uint32_t count, EaContinuation instruction) {
        constexpr Reg R = index_register_of(PB);
        constexpr uint8_t form = PB & 0x0F;
        Address address;
        if constexpr (!(PB & 0x80)) {
            constexpr int offset = (PB & 0x10) ? int(PB & 0x1F) - 32 : int(PB & 0x1F);
            address = add16(index_reg<R>(), offset);
        } else if constexpr (PB == 0x8C) {
            const int8_t offset = static_cast<int8_t>(mem[pc]);
            pc = add16(pc, 1);
            address = add16(pc, offset);
        } else if constexpr (PB == 0x8D) {
            const uint32_t offset = read_word(pc);
            pc = add16(pc, 2);
            address = add16(pc, offset);
        } else {
            uint16_t& r = index_reg<R>();
            if constexpr (form == 0x0) {
                address = r;
                r = static_cast<uint16_t>(r + 1);
            } else if constexpr (form == 0x1) {
                address = r;
                r = static_cast<uint16_t>(r + 2);
            } else if constexpr (form == 0x2) {
                r = static_cast<uint16_t>(r - 1);
                address = r;
            } else if constexpr (form == 0x3) {
                r = static_cast<uint16_t>(r - 2);
                address = r;
            } else if constexpr (form == 0x4) {
                address = r;
            } else if constexpr (form == 0x5) {
                address = add16(r, static_cast<int8_t>(cpu.b.v));
            } else if constexpr (form == 0x6) {
                address = add16(r, static_cast<int8_t>(cpu.a.v));
            } else if constexpr (form == 0x8) {
                address = add16(r, static_cast<int8_t>(mem[pc]));
                pc = add16(pc, 1);
            } else if constexpr (form == 0x9) {
                address = add16(r, read_word(pc));
                pc = add16(pc, 2);
            } else {
                static_assert(form == 0xB);
                address = add16(r, read_d());
            }
            if constexpr (PB & 0x10) address = read_word(address);
        }
        return instruction(pc, count, address);
    }

    static constexpr EaRoutine routine() {
        if constexpr (ea_implemented(PB)) return &run;
        else return nullptr;
    }
};

}  // namespace

constexpr std::array<EaRoutine, 256> ea_routines = make_table<EaRoutine, EaRule>();
