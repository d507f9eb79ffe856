// PSHS, PULS, PSHU and PULU: one straight-line routine per register mask.
#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/routines.hpp"
#include "cpu/stack_ops.hpp"
#include "cpu/state.hpp"
#include "cpu/switched_dispatch.hpp"

namespace torvex {

namespace {

enum class Stack { S, U };

// S and U; bit 6 of the mask names the stack pointer that does not move.
template <Stack STACK>
constexpr Reg POINTER = STACK == Stack::S ? Reg::S : Reg::U;

template <Stack MOVING>
constexpr Reg OTHER_POINTER = MOVING == Stack::S ? Reg::U : Reg::S;

// Pushes go from bit 7 of the mask down to bit 0, so PC lands at the highest address and CC at the
// lowest, the order PullRule reads back. The outer template fixes the stack, which leaves Rule the
// mask as its single parameter, as make_table is given it.
template <Stack MOVING>
struct PushRule {
    template <uint8_t MASK>
    struct Rule {
        static void run(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
            Carried c{d, x, s};
            Address sp = get16<POINTER<MOVING>>(c);
            // PC is already past the mask byte, so the address of the next instruction is what is
            // stacked.
            if constexpr (MASK & 0x80) push_onto(sp, static_cast<uint16_t>(pc));
            if constexpr (MASK & 0x40) push_onto(sp, static_cast<uint16_t>(get16<OTHER_POINTER<MOVING>>(c)));
            if constexpr (MASK & 0x20) push_onto(sp, cpu.y.v);
            if constexpr (MASK & 0x10) push_onto(sp, static_cast<uint16_t>(c.x));
            if constexpr (MASK & 0x08) push_onto(sp, cpu.dp.v);
            if constexpr (MASK & 0x04) push_onto(sp, accumulator<Reg::B>(c.d));
            if constexpr (MASK & 0x02) push_onto(sp, accumulator<Reg::A>(c.d));
            // The live flags travel in a host register, apart from cpu.cc, and have to be joined
            // with it to make the byte.
            if constexpr (MASK & 0x01) push_onto(sp, packed_cc(cpu.cc.v, flags));
            // The pointer moves in a local and is put back once. With mask 0x06 and S at 0x1000, B
            // goes to 0x0FFF, A to 0x0FFE, and S ends at 0x0FFE.
            set16<POINTER<MOVING>>(c, sp);
            TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
        }

        static constexpr OpHandler routine() {
            if constexpr (!stack_mask_implemented(MOVING == Stack::S ? Kind::Pshs : Kind::Pshu, MASK)) return nullptr;
            else return &run;
        }
    };
};

// Takes the registers in the opposite order to PushRule, bit 0 first. Changing the order in one of
// the two would break every stacked frame that the other handles.
template <Stack MOVING>
struct PullRule {
    template <uint8_t MASK>
    struct Rule {
        static void run(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
            Carried c{d, x, s};
            Address sp = get16<POINTER<MOVING>>(c);
            if constexpr (MASK & 0x01) {
                cpu.cc.v = pull_from<uint8_t>(sp);
                // The flags in the host register must follow the pulled byte, or the next
                // instruction would go on with those from before the pull.
                flags = unpacked_flags(cpu.cc.v);
            }
            if constexpr (MASK & 0x02) set_accumulator<Reg::A>(c.d, pull_from<uint8_t>(sp));
            if constexpr (MASK & 0x04) set_accumulator<Reg::B>(c.d, pull_from<uint8_t>(sp));
            if constexpr (MASK & 0x08) cpu.dp.v = pull_from<uint8_t>(sp);
            if constexpr (MASK & 0x10) c.x = pull_from<uint16_t>(sp);
            if constexpr (MASK & 0x20) cpu.y.v = pull_from<uint16_t>(sp);
            if constexpr (MASK & 0x40) set16<OTHER_POINTER<MOVING>>(c, pull_from<uint16_t>(sp));
            // The pulled word replaces PC before next_instruction uses it, so a pull with bit 7
            // set acts as a return.
            if constexpr (MASK & 0x80) pc = pull_from<uint16_t>(sp);
            // Bit 6 pulls into the other pointer, never this one, so the write-back overwrites no
            // pulled value.
            set16<POINTER<MOVING>>(c, sp);
            TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
        }

        static constexpr OpHandler routine() {
            // Mask 0 gives nullptr for PULS but a routine for PULU, one that writes its pointer
            // back unchanged and goes on.
            if constexpr (!stack_mask_implemented(MOVING == Stack::S ? Kind::Puls : Kind::Pulu, MASK)) return nullptr;
            else return &run;
        }
    };
};

}  // namespace

// These constexpr tables are visible to other files only because cpu/routines.hpp declares them
// extern first; without that include they would have internal linkage.
constexpr OpTable pshs_routines = make_table<OpHandler, PushRule<Stack::S>::Rule>();
constexpr OpTable pshu_routines = make_table<OpHandler, PushRule<Stack::U>::Rule>();
constexpr OpTable puls_routines = make_table<OpHandler, PullRule<Stack::S>::Rule>();
constexpr OpTable pulu_routines = make_table<OpHandler, PullRule<Stack::U>::Rule>();

// The table is a template argument, so each of these four functions has its own instantiation of
// switched, with the routines known at compile time. The chain's arguments pass through unchanged.
void switched_pshs(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<pshs_routines, 1>(pc, count, flags, d, x, s);
}

void switched_puls(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<puls_routines, 1>(pc, count, flags, d, x, s);
}

void switched_pshu(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<pshu_routines, 1>(pc, count, flags, d, x, s);
}

void switched_pulu(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<pulu_routines, 1>(pc, count, flags, d, x, s);
}

}  // namespace torvex
