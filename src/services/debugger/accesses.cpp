/*
 * Works out which memory an instruction will read and write without executing it. accesses_of
 * picks the opcode's routine from the page 0 table, prefix opcodes lead on to the page 2 or 3
 * table, and the chosen AccessRule adds ranges to an Accesses. Registers and memory are taken as
 * they stand, so the answer holds for an instruction about to run. Indexed addressing borrows the
 * interpreter's own address routines, which can move the live registers; these are put back before
 * the call returns. Fetches of the instruction's own bytes are not listed.
 */
#include "services/debugger/accesses.hpp"

#include "cpu/data_ops.hpp"
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/opcodes.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/routines.hpp"
#include "cpu/state.hpp"
#include "machine/bank.hpp"

namespace torvex {

namespace debugger {

namespace {

// PC is past the opcode byte, as the interpreter's routines have it.
using AccessRoutine = void (*)(Address pc, Accesses& out);
using AccessTable = std::array<AccessRoutine, 256>;
// SP is the moving stack pointer; the routine returns where it moved to.
using StackRoutine = Address (*)(Address sp, Accesses& out);

// A push moves the pointer down, then stores; a pull loads, then moves it up.
template <uint32_t SIZE>
void pushed(Address& sp, Accesses& out) {
    // Adding 0xFFFE for a two-byte push steps back by two in 16-bit arithmetic: 0x0100 becomes
    // 0x00FE, and the pointer can wrap below 0.
    sp = add16(sp, static_cast<uint16_t>(-SIZE));
    out.add(static_cast<uint32_t>(sp), SIZE, AccessKind::Write);
}

template <uint32_t SIZE>
void pulled(Address& sp, Accesses& out) {
    out.add(static_cast<uint32_t>(sp), SIZE, AccessKind::Read);
    sp = add16(sp, SIZE);
}

// The transfers of a push or a pull with MASK, in the interpreter's order.
template <AccessKind KIND>
struct StackRule {
    template <uint8_t MASK>
    struct Rule {
        static Address run(Address sp, Accesses& out) {
            if constexpr (KIND == AccessKind::Write) {
                // Bit 0x40 stands for the other stack pointer, U on S's stack and S on U's; both
                // take two bytes, so one table serves both stacks.
                if constexpr (MASK & 0x80) pushed<2>(sp, out);
                if constexpr (MASK & 0x40) pushed<2>(sp, out);
                if constexpr (MASK & 0x20) pushed<2>(sp, out);
                if constexpr (MASK & 0x10) pushed<2>(sp, out);
                if constexpr (MASK & 0x08) pushed<1>(sp, out);
                if constexpr (MASK & 0x04) pushed<1>(sp, out);
                if constexpr (MASK & 0x02) pushed<1>(sp, out);
                if constexpr (MASK & 0x01) pushed<1>(sp, out);
            } else {
                if constexpr (MASK & 0x01) pulled<1>(sp, out);
                if constexpr (MASK & 0x02) pulled<1>(sp, out);
                if constexpr (MASK & 0x04) pulled<1>(sp, out);
                if constexpr (MASK & 0x08) pulled<1>(sp, out);
                if constexpr (MASK & 0x10) pulled<2>(sp, out);
                if constexpr (MASK & 0x20) pulled<2>(sp, out);
                if constexpr (MASK & 0x40) pulled<2>(sp, out);
                if constexpr (MASK & 0x80) pulled<2>(sp, out);
            }
            return sp;
        }

        static constexpr StackRoutine routine() { return &run; }
    };
};

constexpr std::array<StackRoutine, 256> push_accesses =
    make_table<StackRoutine, StackRule<AccessKind::Write>::Rule>();
constexpr std::array<StackRoutine, 256> pull_accesses = make_table<StackRoutine, StackRule<AccessKind::Read>::Rule>();

struct IndexRegisters {
    uint16_t x, y, u, s;
};

IndexRegisters index_registers() { return {cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v}; }

void put_back(const IndexRegisters& saved) {
    cpu.x.v = saved.x;
    cpu.y.v = saved.y;
    cpu.u.v = saved.u;
    cpu.s.v = saved.s;
}

// The effective address the interpreter's own rule forms for POSTBYTE,
// PC at the postbyte; an increment or decrement it makes stays until the
// registers are put back.
Address formed_address(uint8_t postbyte, Address pc) { return ea_routines[postbyte](pc); }

// The registers between CC and PC that an RTI pulls after an entire entry.
constexpr uint8_t A_B_DP_X_Y_U = 0x7E;

// Declared ahead because AccessRule refers to these tables, while their entries are AccessRule
// routines themselves.
extern const AccessTable page2_accesses;
extern const AccessTable page3_accesses;

// A stacking instruction's postbyte, when the interpreter has a routine for it.
void stacked(const OpTable& routines, const std::array<StackRoutine, 256>& transfers, Address pc, Address sp,
             Accesses& out) {
    const uint8_t mask = mem[pc];
    if (routines[mask] != nullptr) transfers[mask](sp, out);
}

void next_page(const AccessTable& page, Address pc, Accesses& out) {
    if (const AccessRoutine routine = page[mem[pc]]) routine(add16(pc, 1), out);
}

template <int PAGE, uint8_t OP>
struct AccessRule {
    static constexpr OpInfo I = describe(PAGE, OP);
    static constexpr Kind K = I.kind;

    // What the instruction does at its effective address.
    static void operand(Address address, Accesses& out) {
        const uint32_t at = static_cast<uint32_t>(address);
        // The first match wins, so single kinds stand ahead of the group tests is_16bit and
        // is_one_operand.
        if constexpr (K == Kind::St8) {
            out.add(at, 1, AccessKind::Write);
            // A store that switches banks also overwrites the window. The value is taken from the
            // accumulator because the store has not happened yet; a store of the current bank or
            // of a number from 12 up adds nothing more.
            if (address == BANK_REGISTER && bank_store_copies(accumulator<I.reg>(read_d())))
                out.add(BANK_WINDOW, BANK_SIZE, AccessKind::Write, AccessSource::BankCopy);
        } else if constexpr (K == Kind::St16) {
            out.add(at, 2, AccessKind::Write);
        } else if constexpr (is_16bit(K)) {
            out.add(at, 2, AccessKind::Read);
        } else if constexpr (K == Kind::Clr) {
            out.add(at, 1, AccessKind::Write);
        } else if constexpr (K == Kind::Tst) {
            out.add(at, 1, AccessKind::Read);
        } else if constexpr (is_one_operand(K)) {
            out.add(at, 1, AccessKind::Read);
            out.add(at, 1, AccessKind::Write);
        } else if constexpr (K == Kind::Jsr) {
            // Only the return address is listed here; the jump target is not read as data. S is
            // read at this point and not earlier, so an indexed JSR that moves S pushes from the
            // moved pointer.
            Address sp = cpu.s.v;
            pushed<2>(sp, out);
        } else if constexpr (K != Kind::Jmp && K != Kind::Lea) {
            out.add(at, 1, AccessKind::Read);
        }
    }

    static void indexed(Address pc, Accesses& out) {
        const uint8_t postbyte = mem[pc];
        if (ea_routines[postbyte] == nullptr) return;
        const IndexRegisters saved = index_registers();
        // Both bits are needed: with bit 7 clear, bit 4 belongs to a five-bit offset. Clearing bit
        // 4 yields the form without indirection, whose address is where the pointer lies: 0x94,
        // [,X], becomes 0x84, ,X, and the two bytes at X are listed as read.
        if ((postbyte & 0x90) == 0x90) {
            out.add(static_cast<uint32_t>(formed_address(postbyte & 0xEF, pc)), 2, AccessKind::Read);
            // Put back before the address is formed again, or [,X++] would step X twice and give
            // the wrong address.
            put_back(saved);
        }
        operand(formed_address(postbyte, pc), out);
        put_back(saved);
    }

    static void inherent(Address pc, Accesses& out) {
        if constexpr (K == Kind::Page2) next_page(page2_accesses, pc, out);
        else if constexpr (K == Kind::Page3) next_page(page3_accesses, pc, out);
        else if constexpr (K == Kind::Pshs) stacked(pshs_routines, push_accesses, pc, cpu.s.v, out);
        else if constexpr (K == Kind::Puls) stacked(puls_routines, pull_accesses, pc, cpu.s.v, out);
        else if constexpr (K == Kind::Pshu) stacked(pshu_routines, push_accesses, pc, cpu.u.v, out);
        else if constexpr (K == Kind::Pulu) stacked(pulu_routines, pull_accesses, pc, cpu.u.v, out);
        else if constexpr (K == Kind::Rts) {
            Address sp = cpu.s.v;
            pulled<2>(sp, out);
        } else if constexpr (K == Kind::Rti) {
            Address sp = cpu.s.v;
            // CC lies at the stack pointer and its E bit is read from there, before the pull moves
            // sp. With E set, 1 + 9 + 2 = 12 bytes are pulled, otherwise 1 + 2 = 3.
            const bool entire = (mem[sp] & CC_E) != 0;
            pulled<1>(sp, out);
            if (entire) sp = pull_accesses[A_B_DP_X_Y_U](sp, out);
            pulled<2>(sp, out);
        }
    }

    static void run(Address pc, Accesses& out) {
        if constexpr (I.mode == Mode::Direct) {
            operand((Address{cpu.dp.v} << 8) | mem[pc], out);
        } else if constexpr (I.mode == Mode::Extended) {
            operand(read_word(pc), out);
        } else if constexpr (I.mode == Mode::Indexed) {
            indexed(pc, out);
        } else if constexpr (K == Kind::Bsr || K == Kind::Lbsr) {
            Address sp = cpu.s.v;
            pushed<2>(sp, out);
        } else if constexpr (I.mode == Mode::Inherent) {
            inherent(pc, out);
        }
    }
};

template <int PAGE>
struct PageRule {
    template <uint8_t OP>
    struct Rule {
        static constexpr AccessRoutine routine() {
            // A null entry marks an opcode whose kind is None; next_page passes over it, so it
            // lists nothing.
            if constexpr (describe(PAGE, OP).kind == Kind::None) return nullptr;
            else return &AccessRule<PAGE, OP>::run;
        }
    };
};

constexpr AccessTable page0_accesses = make_table<AccessRoutine, PageRule<0>::Rule>();
constexpr AccessTable page2_accesses = make_table<AccessRoutine, PageRule<2>::Rule>();
constexpr AccessTable page3_accesses = make_table<AccessRoutine, PageRule<3>::Rule>();

}  // namespace

Accesses accesses_of(uint16_t address) {
    Accesses found;
    next_page(page0_accesses, address, found);
    return found;
}

Accesses interrupt_entry_accesses(uint16_t stack) {
    constexpr uint32_t ENTRY_BYTES = 12;
    Accesses found;
    // A stack of 0x0100 gives 0x00F4 to 0x00FF. Below 12 the entry wraps round: a stack of 5 gives
    // addresses 0 to 4 and the last 7 bytes of the address space.
    if (stack >= ENTRY_BYTES) {
        found.add(stack - ENTRY_BYTES, ENTRY_BYTES, AccessKind::Write, AccessSource::InterruptEntry);
    } else {
        // A stack of 0 has no low part, and the whole entry lies at the top.
        if (stack > 0) found.add(0, stack, AccessKind::Write, AccessSource::InterruptEntry);
        const uint32_t rest = ENTRY_BYTES - stack;
        found.add(ADDRESS_SPACE - rest, rest, AccessKind::Write, AccessSource::InterruptEntry);
    }
    return found;
}

}  // namespace debugger

}  // namespace torvex
