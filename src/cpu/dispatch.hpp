// The dispatch tables and the step from one instruction to the next.
//
// While cpu_execute runs, PC, the remaining instruction count, the flags word
// and the registers the routines use most (D, X and S, see Carried) travel in
// the arguments of the routines, and every routine ends by running the next
// instruction's routine as a tail call; everything else is in `cpu`. When the
// count runs out (or the idle loop is reached, or an opcode is illegal) the
// routine writes them back and the chain returns to cpu_execute. A routine
// that hands the state to code outside the chain (a tracer, the debugger)
// writes them back before and takes them from the state after.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "cpu/host_flag_bits.hpp"
#include "cpu/state.hpp"

namespace torvex {

// D, X and S while the chain runs: each a 16-bit value in a whole host
// register (its upper bits always zero), so that one instruction's result
// reaches the next without a store and a load. D holds A in its high byte and
// B in its low one.
struct Carried {
    Address d;
    Address x;
    Address s;
};

// The carried registers from the state, and back into it.
inline Carried carried_from_state() { return {read_d(), cpu.x.v, cpu.s.v}; }

inline void carried_to_state(const Carried& r) {
    write_d(static_cast<uint32_t>(r.d));
    cpu.x.v = static_cast<uint16_t>(r.x);
    cpu.s.v = static_cast<uint16_t>(r.s);
}

// Six integer arguments: all of them travel in registers on x86-64 and aarch64.
using OpHandler = void (*)(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
// Forms the effective address for one postbyte, PC at the postbyte on entry
// and past its offset bytes on return.
using EaRoutine = Address (*)(Address& pc);

using OpTable = std::array<OpHandler, 256>;

extern OpTable op_table;
extern OpTable op_table_10;
extern OpTable op_table_11;
extern OpTable tfr_table;
extern OpTable exg_table;
extern OpTable pshs_table;
extern OpTable puls_table;
extern OpTable pshu_table;
extern OpTable pulu_table;

void op_illegal(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);

// The flags and the carried registers into the state, where the chain leaves
// it or hands it to code outside the chain.
inline void chain_to_state(HostFlags flags, Carried r) {
    cpu.host_flags.v = flags;
    carried_to_state(r);
}

// Leaves cpu_execute with CpuState current.
inline void leave_execute(Address pc, HostFlags flags, Carried r) {
    cpu.pc.v = static_cast<uint16_t>(pc);
    cpu.remaining = 0;
    chain_to_state(flags, r);
}

// Every call from one routine of the chain to the next is a tail call, and
// marked so: GCC makes such a call a jump on its own when it optimises, but
// Clang makes it a tail call for WebAssembly (return_call) only where it is
// told it must be one, and with the sanitizers of the fuzz build it keeps
// some as calls on x86-64 too; without them the stack would grow by one
// frame per instruction. Clang is told so for every target. A marked call's
// function and the function it is in take the same arguments (OpHandler's).
#if defined(__clang__)
#define TORVEX_CHAIN_CALL [[clang::musttail]]
#else
#define TORVEX_CHAIN_CALL
#endif

// Where a call through a table costs several times a direct call (a
// WebAssembly engine checks the callee's type and the table's bounds on each
// one), the chain reaches the next routine through a switch on its byte,
// each case a direct tail call (the switched_* routines: each reads the
// byte at PC and runs its routine with PC past it). The page-0 table still
// chooses while observers watch, as they fill it with a routine of their
// own. TORVEX_SWITCHED_DISPATCH gives a native build that dispatches so.
#if defined(__wasm__) || defined(TORVEX_SWITCHED_DISPATCH)
inline constexpr bool SWITCHED_DISPATCH = true;
#else
inline constexpr bool SWITCHED_DISPATCH = false;
#endif

// Whether observers fill the page-0 table.
extern bool page0_observed;

void switched_page0(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_page2(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_page3(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_tfr(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_exg(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_pshs(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_puls(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_pshu(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);
void switched_pulu(Address pc, uint32_t count, HostFlags flags, Address d, Address x, Address s);

// Runs ROUTINE with the flags and the carried registers the state holds:
// the chain's start, and where code outside the chain hands the state back.
[[gnu::always_inline]] inline void run_from_state(OpHandler routine, Address pc, uint32_t count) {
    const Carried r = carried_from_state();
    return routine(pc, count, cpu.host_flags.v, r.d, r.x, r.s);
}

// The byte that selects a table entry. The empty asm hides where it came
// from, which lets the compiler jump through the entry in one instruction
// instead of loading it into a register first.
[[gnu::always_inline]] inline uint64_t selector_at(Address pc) {
    uint64_t byte = mem[pc];
    asm("" : "+r"(byte));
    return byte;
}

// Ends an instruction: counts it and runs the next one.
[[gnu::always_inline]] inline void next_instruction(Address pc, uint32_t count, HostFlags flags, Address d,
                                                    Address x, Address s) {
    const uint64_t opcode = selector_at(pc);
    // PC past the opcode, from which the end of the budget takes it back: one
    // register for both.
    const Address next = add16(pc, 1);
    if (--count == 0) [[unlikely]] {
        return leave_execute(wrap16(static_cast<uint32_t>(next) - 1), flags, Carried{d, x, s});
    }
    if constexpr (SWITCHED_DISPATCH) {
        if (!page0_observed) [[likely]] {
            TORVEX_CHAIN_CALL return switched_page0(pc, count, flags, d, x, s);
        }
    }
    TORVEX_CHAIN_CALL return op_table[opcode](next, count, flags, d, x, s);
}

// Runs the entry of a postbyte table (or an opcode page) for the byte at PC:
// through TABLE, or SWITCHED.
template <const OpTable& TABLE, OpHandler SWITCHED>
[[gnu::always_inline]] inline void dispatch_postbyte(Address pc, uint32_t count, HostFlags flags, Address d,
                                                     Address x, Address s) {
    if constexpr (SWITCHED_DISPATCH) {
        TORVEX_CHAIN_CALL return SWITCHED(pc, count, flags, d, x, s);
    } else {
        const uint64_t selector = selector_at(pc);
        TORVEX_CHAIN_CALL return TABLE[selector](add16(pc, 1), count, flags, d, x, s);
    }
}

// Builds a 256-entry table at compile time from a rule that gives the routine
// for one byte value, or nullptr where the value has none.
template <typename Routine, template <uint8_t> class Rule, std::size_t... V>
constexpr std::array<Routine, 256> expand_table(std::index_sequence<V...>) {
    return {Rule<static_cast<uint8_t>(V)>::routine()...};
}

template <typename Routine, template <uint8_t> class Rule>
constexpr std::array<Routine, 256> make_table() {
    return expand_table<Routine, Rule>(std::make_index_sequence<256>{});
}

}  // namespace torvex
