// The opcode handlers of the three pages, one per opcode byte, each built
// from the opcode's description in the opcode map.
#include "cpu/control_ops.hpp"
#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/indexed.hpp"
#include "cpu/opcodes.hpp"
#include "cpu/routines.hpp"
#include "cpu/state.hpp"
#include "cpu/store_hook.hpp"
#include "cpu/switched_dispatch.hpp"

namespace torvex {

namespace {

// The bank hook acts on the bank register only; testing the address in the
// handler keeps the call, and the registers it would cost, off the common path.
[[gnu::noinline]] void bank_store_then_next(Address pc, uint32_t count, HostFlags flags, Address d, Address x,
                                             Address s) {
    // The one caller has already matched the address against BANK_REGISTER and written the byte to
    // mem, so the hook needs only the constant.
    bank_write_hook(BANK_REGISTER);
    TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, d, x, s);
}

// An indexed postbyte without a rule: the illegal byte is the one before PC,
// as for every other table.
void illegal_postbyte(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    // PC is still at the postbyte here, while op_illegal reports the byte before the PC it is
    // given. For a postbyte at 0x1234 it gets 0x1235 and reads back 0x1234.
    TORVEX_CHAIN_CALL return op_illegal(add16(pc, 1), count, flags, d, x, s);
}

// How a memory operand's effective address is formed, PC at the operand on
// entry and past it on return.
struct DirectAddress {
    // DP gives the high byte and the operand the low one: DP 0x12 with operand 0x34 forms 0x1234.
    [[gnu::always_inline]] static Address form(Address& pc, Carried&) {
        const Address address = (Address{cpu.dp.v} << 8) | mem[pc];
        pc = add16(pc, 1);
        return address;
    }
};

struct ExtendedAddress {
    [[gnu::always_inline]] static Address form(Address& pc, Carried&) {
        const Address address = read_word(pc);
        pc = add16(pc, 2);
        return address;
    }
};

// One opcode's code, settled at build time: describe gives the kind, register, mode and condition,
// and the if constexpr chains keep only the matching case. Control enters at run with PC just past
// the opcode byte, goes on to at, relative or inherent by mode, and normally leaves through
// next_instruction. PC, count, flags, D, X and S travel as arguments, so a changed value must be
// handed on in the next call or it is lost.
template <int PAGE, uint8_t OP>
struct Handler {
    static constexpr OpInfo I = describe(PAGE, OP);
    static constexpr Kind K = I.kind;

    // A memory-operand instruction, its effective address formed by EA: each
    // indexed postbyte's routine is one of these, with the postbyte's rule
    // built in.
    template <typename EA>
    [[gnu::always_inline]] static void at(Address pc, uint32_t count, HostFlags flags, Address d, Address x,
                                          Address s) {
        Carried c{d, x, s};
        // The address comes first: form moves PC past the operand and may change the registers in
        // c, and the cases below must work from what it leaves there.
        const Address address = EA::form(pc, c);
        if constexpr (K == Kind::St8) {
            const uint8_t v = accumulator<I.reg>(c.d);
            // The store comes before the bank test because the hook is passed an address and no
            // value; by then mem already holds the new byte.
            mem[address] = v;
            set_nzv8(flags, v);
            if (address == BANK_REGISTER) [[unlikely]] {
                TORVEX_CHAIN_CALL return bank_store_then_next(pc, count, flags, c.d, c.x, c.s);
            }
        } else if constexpr (K == Kind::St16) {
            const uint16_t v = static_cast<uint16_t>(get16<I.reg>(c));
            write_word(address, v);
            // The mask leaves out C, so a 16-bit store keeps the carry of an earlier instruction;
            // V is cleared, as host_test16 returns it clear.
            take_flags<HF_NZV>(flags, host_test16(v));
        } else if constexpr (is_16bit(K)) {
            alu16<K, I.reg>(flags, c, static_cast<uint16_t>(read_word(address)));
        } else if constexpr (is_one_operand(K)) {
            one_operand<K>(flags, mem[address]);
        } else if constexpr (K == Kind::Jmp) {
            pc = address;
        } else if constexpr (K == Kind::Jsr) {
            // PC is already past the operand, which makes it the return address, so it must be
            // pushed before the jump overwrites it. An extended JSR with its opcode at 0x1000 has
            // operand bytes at 0x1001 and 0x1002 and pushes 0x1003.
            push_word_s(c, pc);
            pc = address;
        } else if constexpr (K == Kind::Lea) {
            // Only the X and Y forms touch a flag, and only Z; the other registers are loaded with
            // the flags left alone.
            if constexpr (I.reg == Reg::X || I.reg == Reg::Y) take_flags<HF_Z>(flags, address == 0 ? HF_Z : 0);
            set16<I.reg>(c, address);
        } else {
            alu8<K, I.reg>(flags, c, mem[address]);
        }
        TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
    }

    static void run(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
        if constexpr (I.mode == Mode::Direct) {
            TORVEX_CHAIN_CALL return at<DirectAddress>(pc, count, flags, d, x, s);
        } else if constexpr (I.mode == Mode::Extended) {
            TORVEX_CHAIN_CALL return at<ExtendedAddress>(pc, count, flags, d, x, s);
        } else if constexpr (I.mode == Mode::Indexed) {
            // PC stays at the postbyte, which the 5-bit offsets' routines read again.
            if constexpr (SWITCHED_DISPATCH) {
                TORVEX_CHAIN_CALL return switched_indexed(pc, count, flags, d, x, s);
            } else {
                // The table belongs to this opcode, so the chosen routine already has both the
                // operation and the postbyte's address rule built in.
                TORVEX_CHAIN_CALL return indexed_routines[selector_at(pc)](pc, count, flags, d, x, s);
            }
        } else if constexpr (I.mode == Mode::Immediate) {
            Carried c{d, x, s};
            if constexpr (is_16bit(K)) {
                alu16<K, I.reg>(flags, c, static_cast<uint16_t>(read_word(pc)));
                TORVEX_CHAIN_CALL return next_instruction(add16(pc, 2), count, flags, c.d, c.x, c.s);
            } else if constexpr (K == Kind::Orcc || K == Kind::Andcc) {
                const uint8_t cc = packed_cc(cpu.cc.v, flags);
                cpu.cc.v = K == Kind::Orcc ? cc | mem[pc] : cc & mem[pc];
                TORVEX_CHAIN_CALL return next_instruction(add16(pc, 1), count, unpacked_flags(cpu.cc.v), c.d, c.x,
                                                          c.s);
            } else {
                alu8<K, I.reg>(flags, c, mem[pc]);
                TORVEX_CHAIN_CALL return next_instruction(add16(pc, 1), count, flags, c.d, c.x, c.s);
            }
        } else if constexpr (I.mode == Mode::Relative) {
            TORVEX_CHAIN_CALL return relative(pc, count, flags, d, x, s);
        } else {
            TORVEX_CHAIN_CALL return inherent(pc, count, flags, d, x, s);
        }
    }

    template <uint8_t PB>
    struct PostbyteRule {
        // Postbytes that routine_postbyte maps to another one share that one's routine, which
        // keeps down the number of instances built. The rest get a routine of their own if their
        // rule exists, and illegal_postbyte if not.
        static constexpr OpHandler routine() {
            if constexpr (PB != routine_postbyte(PB)) return &at<EaRule<routine_postbyte(PB)>>;
            else if constexpr (ea_implemented(PB)) return &at<EaRule<PB>>;
            else return illegal_postbyte;
        }
    };

    // As a static member of a template, the table is built only for handlers that use it, so
    // opcodes of other modes do not instantiate at for the postbytes.
    static constexpr OpTable indexed_routines = make_table<OpHandler, PostbyteRule>();

    [[gnu::noinline]] static void switched_indexed(Address pc, uint32_t count, HostFlags flags, Address d,
                                                   Address x, Address s) {
        TORVEX_CHAIN_CALL return switched<indexed_routines, 0>(pc, count, flags, d, x, s);
    }

    [[gnu::always_inline]] static void relative(Address pc, uint32_t count, HostFlags flags, Address d, Address x,
                                                Address s) {
        Carried c{d, x, s};
        constexpr bool LONG = K == Kind::LongBranch || K == Kind::Lbsr;
        // A short offset is sign-extended to 16 bits, so that adding it modulo 0x10000 can go
        // backwards: 0xFE becomes 0xFFFE, and from 0x1002 the branch lands on 0x1000.
        const uint16_t offset = LONG ? static_cast<uint16_t>(read_word(pc)) : static_cast<int8_t>(mem[pc]);
        // Offsets count from the end of the instruction, and a subroutine call pushes that same
        // address, so PC moves past the operand before either use.
        pc = add16(pc, LONG ? 2 : 1);
        if constexpr (K == Kind::Bsr || K == Kind::Lbsr) {
            push_word_s(c, pc);
            pc = add16(pc, offset);
        } else if (branch_taken<I.condition>(flags)) {
            pc = add16(pc, offset);
            // A BRA into the idle loop ends the frame's work.
            if constexpr (K == Kind::Branch && I.condition == 0) {
                // The target is compared after the offset is added, and only for the short
                // unconditional branch. The remaining count is not handed on, so the unused budget
                // is dropped rather than spent going round the loop.
                if (pc == IDLE_LOOP_ADDRESS) return leave_execute(pc, flags, c);
            }
        }
        TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
    }

    [[gnu::always_inline]] static void inherent(Address pc, uint32_t count, HostFlags flags, Address d, Address x,
                                                Address s) {
        // In this first group the byte at PC selects the routine, so the registers go on unchanged
        // and the work is done there. The last branch holds the instructions that need no further
        // byte.
        if constexpr (K == Kind::Page2) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<op_table_10, switched_page2>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Page3) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<op_table_11, switched_page3>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Exg) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<exg_table, switched_exg>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Tfr) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<tfr_table, switched_tfr>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Pshs) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<pshs_table, switched_pshs>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Puls) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<puls_table, switched_puls>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Pshu) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<pshu_table, switched_pshu>(pc, count, flags, d, x, s);
        } else if constexpr (K == Kind::Pulu) {
            TORVEX_CHAIN_CALL return dispatch_postbyte<pulu_table, switched_pulu>(pc, count, flags, d, x, s);
        } else {
            Carried c{d, x, s};
            if constexpr (is_one_operand(K)) one_operand<K>(flags, accumulator_in<I.reg>(c.d));
            else if constexpr (K == Kind::Rts) pc = pull_word_s(c);
            else if constexpr (K == Kind::Rti) pc = return_from_interrupt(flags, c);
            else if constexpr (K == Kind::Daa) op_daa(flags, c);
            else if constexpr (K == Kind::Mul) op_mul(flags, c);
            else if constexpr (K == Kind::Sex) op_sex(flags, c);
            else if constexpr (K == Kind::Abx) c.x = add16(c.x, accumulator<Reg::B>(c.d));
            else static_assert(K == Kind::Nop || K == Kind::Sync, "an opcode without a handler");
            TORVEX_CHAIN_CALL return next_instruction(pc, count, flags, c.d, c.x, c.s);
        }
    }
};

// Fixes the page first, leaving a template of the opcode byte alone, which is the form make_table
// takes.
template <int PAGE>
struct PageRule {
    template <uint8_t OP>
    struct Rule {
        static constexpr OpHandler routine() {
            // An opcode without a description must not name Handler at all: instantiating run for
            // it would reach the static_assert in inherent.
            if constexpr (describe(PAGE, OP).kind == Kind::None) return nullptr;
            else return &Handler<PAGE, OP>::run;
        }
    };
};

}  // namespace

// Page 0, page 2 (after 0x10) and page 3 (after 0x11).
constexpr OpTable page0_routines = make_table<OpHandler, PageRule<0>::Rule>();
constexpr OpTable page2_routines = make_table<OpHandler, PageRule<2>::Rule>();
constexpr OpTable page3_routines = make_table<OpHandler, PageRule<3>::Rule>();

// These wrappers give each page's switch the same signature as a handler, so it can be named
// wherever a routine is expected, as inherent does for pages 2 and 3.
void switched_page0(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<page0_routines, 1>(pc, count, flags, d, x, s);
}

void switched_page2(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<page2_routines, 1>(pc, count, flags, d, x, s);
}

void switched_page3(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s) {
    TORVEX_CHAIN_CALL return switched<page3_routines, 1>(pc, count, flags, d, x, s);
}

}  // namespace torvex
