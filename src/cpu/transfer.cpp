// TFR and EXG: one routine per register pair of the postbyte.
#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/routines.hpp"
#include "cpu/state.hpp"

namespace {

// PC as a source is the address of the next instruction; CC is packed with the flags.
template <uint8_t CODE>
[[gnu::always_inline]] inline uint32_t read_register(Address pc, HostFlags flags) {
    if constexpr (CODE == 0x0) return read_d();
    else if constexpr (CODE == 0x1) return cpu.x.v;
    else if constexpr (CODE == 0x2) return cpu.y.v;
    else if constexpr (CODE == 0x3) return cpu.u.v;
    else if constexpr (CODE == 0x4) return cpu.s.v;
    else if constexpr (CODE == 0x5) return pc;
    else if constexpr (CODE == 0x8) return cpu.a.v;
    else if constexpr (CODE == 0x9) return cpu.b.v;
    else if constexpr (CODE == 0xA) return packed_cc(cpu.cc.v, flags);
    else return cpu.dp.v;
}

// PC as a destination is a jump; CC gives the flags as well.
template <uint8_t CODE>
[[gnu::always_inline]] inline void write_register(Address& pc, HostFlags& flags, uint32_t value) {
    if constexpr (CODE == 0x0) write_d(value);
    else if constexpr (CODE == 0x1) cpu.x.v = static_cast<uint16_t>(value);
    else if constexpr (CODE == 0x2) cpu.y.v = static_cast<uint16_t>(value);
    else if constexpr (CODE == 0x3) cpu.u.v = static_cast<uint16_t>(value);
    else if constexpr (CODE == 0x4) cpu.s.v = static_cast<uint16_t>(value);
    else if constexpr (CODE == 0x5) pc = value;
    else if constexpr (CODE == 0x8) cpu.a.v = static_cast<uint8_t>(value);
    else if constexpr (CODE == 0x9) cpu.b.v = static_cast<uint8_t>(value);
    else if constexpr (CODE == 0xA) {
        cpu.cc.v = static_cast<uint8_t>(value);
        flags = unpacked_flags(cpu.cc.v);
    } else cpu.dp.v = static_cast<uint8_t>(value);
}

template <bool EXCHANGE>
struct TransferRule {
    template <uint8_t PB>
    struct Rule {
        static constexpr uint8_t FIRST = PB >> 4;
        static constexpr uint8_t SECOND = PB & 0x0F;

        static void run(Address pc, uint32_t count, HostFlags flags) {
            const uint32_t first = read_register<FIRST>(pc, flags);
            if constexpr (EXCHANGE) {
                const uint32_t second = read_register<SECOND>(pc, flags);
                write_register<FIRST>(pc, flags, second);
            }
            write_register<SECOND>(pc, flags, first);
            return next_instruction(pc, count, flags);
        }

        static constexpr OpHandler routine() {
            if constexpr (pair_implemented(PB)) return &run;
            else return nullptr;
        }
    };
};

}  // namespace

constexpr OpTable tfr_routines = make_table<OpHandler, TransferRule<false>::Rule>();
constexpr OpTable exg_routines = make_table<OpHandler, TransferRule<true>::Rule>();
