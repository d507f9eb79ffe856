// PSHS, PULS, PSHU and PULU: one straight-line routine per register mask.
#include "cpu/dispatch.hpp"
#include "cpu/flags.hpp"
#include "cpu/postbytes.hpp"
#include "cpu/routines.hpp"
#include "cpu/stack_ops.hpp"
#include "cpu/state.hpp"

namespace {

enum class Stack { S, U };

template <Stack MOVING>
[[gnu::always_inline]] inline uint16_t& moving_pointer() {
    if constexpr (MOVING == Stack::S) return cpu.s.v;
    else return cpu.u.v;
}

// Bit 6 of the mask names the stack pointer that does not move.
template <Stack MOVING>
[[gnu::always_inline]] inline uint16_t& other_pointer() {
    if constexpr (MOVING == Stack::S) return cpu.u.v;
    else return cpu.s.v;
}

template <Stack MOVING>
struct PushRule {
    template <uint8_t MASK>
    struct Rule {
        static void run(Address pc, uint32_t count, HostFlags flags) {
            Address sp = moving_pointer<MOVING>();
            if constexpr (MASK & 0x80) push_onto(sp, static_cast<uint16_t>(pc));
            if constexpr (MASK & 0x40) push_onto(sp, other_pointer<MOVING>());
            if constexpr (MASK & 0x20) push_onto(sp, cpu.y.v);
            if constexpr (MASK & 0x10) push_onto(sp, cpu.x.v);
            if constexpr (MASK & 0x08) push_onto(sp, cpu.dp.v);
            if constexpr (MASK & 0x04) push_onto(sp, cpu.b.v);
            if constexpr (MASK & 0x02) push_onto(sp, cpu.a.v);
            if constexpr (MASK & 0x01) push_onto(sp, packed_cc(cpu.cc.v, flags));
            moving_pointer<MOVING>() = static_cast<uint16_t>(sp);
            return next_instruction(pc, count, flags);
        }

        static constexpr OpHandler routine() {
            if constexpr (!stack_mask_implemented(MOVING == Stack::S ? Kind::Pshs : Kind::Pshu, MASK)) return nullptr;
            else return &run;
        }
    };
};

template <Stack MOVING>
struct PullRule {
    template <uint8_t MASK>
    struct Rule {
        static void run(Address pc, uint32_t count, HostFlags flags) {
            Address sp = moving_pointer<MOVING>();
            if constexpr (MASK & 0x01) {
                cpu.cc.v = pull_from<uint8_t>(sp);
                flags = unpacked_flags(cpu.cc.v);
            }
            if constexpr (MASK & 0x02) cpu.a.v = pull_from<uint8_t>(sp);
            if constexpr (MASK & 0x04) cpu.b.v = pull_from<uint8_t>(sp);
            if constexpr (MASK & 0x08) cpu.dp.v = pull_from<uint8_t>(sp);
            if constexpr (MASK & 0x10) cpu.x.v = pull_from<uint16_t>(sp);
            if constexpr (MASK & 0x20) cpu.y.v = pull_from<uint16_t>(sp);
            if constexpr (MASK & 0x40) other_pointer<MOVING>() = pull_from<uint16_t>(sp);
            if constexpr (MASK & 0x80) pc = pull_from<uint16_t>(sp);
            moving_pointer<MOVING>() = static_cast<uint16_t>(sp);
            return next_instruction(pc, count, flags);
        }

        static constexpr OpHandler routine() {
            if constexpr (!stack_mask_implemented(MOVING == Stack::S ? Kind::Puls : Kind::Pulu, MASK)) return nullptr;
            else return &run;
        }
    };
};

}  // namespace

constexpr OpTable pshs_routines = make_table<OpHandler, PushRule<Stack::S>::Rule>();
constexpr OpTable pshu_routines = make_table<OpHandler, PushRule<Stack::U>::Rule>();
constexpr OpTable puls_routines = make_table<OpHandler, PullRule<Stack::S>::Rule>();
constexpr OpTable pulu_routines = make_table<OpHandler, PullRule<Stack::U>::Rule>();
