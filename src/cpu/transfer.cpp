// TFR and EXG: one routine per register pair of the postbyte.
#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/routines.hpp"
#include "cpu/state.hpp"
#include "cpu/switched_dispatch.hpp"

namespace torvex {

namespace {

// The 16-bit registers by code.
constexpr Reg WIDE[5] = {Reg::D, Reg::X, Reg::Y, Reg::U, Reg::S};

// PC as a source is the address of the next instruction; CC is packed with the flags.
template <uint8_t CODE>
[[gnu::always_inline]] inline uint32_t read_register(Address pc, HostFlags flags, const Carried& c) {
    // Codes 0 to 4 index WIDE, so 3 reads Reg::U. The last branch takes every code not named above
    // it, so an unlisted one such as 6 would also give DP; pair_implemented has to keep such pairs
    // out.
    if constexpr (CODE <= 0x4) return static_cast<uint32_t>(get16<WIDE[CODE]>(c));
    else if constexpr (CODE == 0x5) return static_cast<uint32_t>(pc);
    else if constexpr (CODE == 0x8) return accumulator<Reg::A>(c.d);
    else if constexpr (CODE == 0x9) return accumulator<Reg::B>(c.d);
    else if constexpr (CODE == 0xA) return packed_cc(cpu.cc.v, flags);
    else return cpu.dp.v;
}

// PC as a destination is a jump; CC gives the flags as well.
template <uint8_t CODE>
[[gnu::always_inline]] inline void write_register(Address& pc, HostFlags& flags, Carried& c, uint32_t value) {
    // The casts cut the value to the destination's width: 0x1234 sent to code 8 passes on 0x34.
    if constexpr (CODE <= 0x4) set16<WIDE[CODE]>(c, static_cast<uint16_t>(value));
    else if constexpr (CODE == 0x5) pc = value;
    else if constexpr (CODE == 0x8) set_accumulator<Reg::A>(c.d, static_cast<uint8_t>(value));
    else if constexpr (CODE == 0x9) set_accumulator<Reg::B>(c.d, static_cast<uint8_t>(value));
    else if constexpr (CODE == 0xA) {
        cpu.cc.v = static_cast<uint8_t>(value);
        // Later routines receive the flags as an argument, so changing cpu.cc alone would leave
        // them testing the old conditions.
        flags = unpacked_flags(cpu.cc.v);
    } else cpu.dp.v = static_cast<uint8_t>(value);
}

template <bool EXCHANGE>
struct TransferRule {
    template <uint8_t PB>
    struct Rule {
        // Postbyte 0x12 gives FIRST 1 and SECOND 2: TFR copies X to Y, EXG swaps them.
        static constexpr uint8_t FIRST = PB >> 4;
        static constexpr uint8_t SECOND = PB & 0x0F;

        // Expects pc already past the postbyte, as switched passes it; otherwise a PC source would
        // yield the postbyte's own address.
        static void run(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
            Carried c{d, x, s};
            const uint32_t first = read_register<FIRST>(pc, flags, c);
            if constexpr (EXCHANGE) {
                // Both registers are read before either is written. With X = 1 and Y = 2, postbyte
                // 0x12 then leaves X = 2 and Y = 1.
                const uint32_t second = read_register<SECOND>(pc, flags, c);
                write_register<FIRST>(pc, flags, c, second);
            }
            write_register<SECOND>(pc, flags, c, first);
            TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
        }

        // A null here becomes op_illegal in both install and switched, and run is not instantiated
        // for that pair.
        static constexpr OpHandler routine() {
            if constexpr (pair_implemented(PB)) return &run;
            else return nullptr;
        }
    };
};

}  // namespace

constexpr OpTable tfr_routines = make_table<OpHandler, TransferRule<false>::Rule>();
constexpr OpTable exg_routines = make_table<OpHandler, TransferRule<true>::Rule>();

// Dispatches from the constant tfr_routines, not from tfr_table, so a changed entry in that table
// has no effect here. With the postbyte at 0xFFFF, the routine gets pc 0.
void switched_tfr(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<tfr_routines, 1>(pc, count, flags, d, x, s);
}

void switched_exg(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<exg_routines, 1>(pc, count, flags, d, x, s);
}

}  // namespace torvex
