// PSHS, PSHU, PULS and PULU: the frame each register mask builds or takes
// apart, and how the stack pointers wrap at the ends of the address space.
#include "register_cases.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace register_cases;

// Works on a copy of START, so only S differs from the distinct values that the frames are checked
// against.
Registers with_s(uint16_t s) {
    Registers r = START;
    r.s = s;
    return r;
}

Registers with_u(uint16_t u) {
    Registers r = START;
    r.u = u;
    return r;
}

// True for PSHS (0x34) and PULS (0x35); the other two opcodes used here, 0x36 and 0x37, work on U.
// The code must have at least one byte.
bool moves_s(const Bytes& code) { return code[0] == 0x34 || code[0] == 0x35; }

struct PushCase {
    const char* name;
    Bytes code;
    Registers before;
    // The stack pointer the instruction moves, which afterwards points at the lowest byte of the
    // frame.
    uint16_t sp_after;
    // Listed from sp_after upwards, the reverse of the order in which the stack grows.
    Bytes frame;
};

class Push : public CpuTableTest<PushCase> {};

TEST_P(Push, BuildsTheFrame) {
    const PushCase& c = GetParam();
    set_registers(c.before);
    run(Q, c.code);
    // Starting from the registers before the push means that all others, the flags included, must
    // come through unchanged.
    Registers expected = c.before;
    (moves_s(c.code) ? expected.s : expected.u) = c.sp_after;
    expected.pc = NEXT;
    EXPECT_EQ(registers(), expected);
    EXPECT_EQ(bytes_at(c.sp_after, c.frame.size()), c.frame);
    // Relies on memory being zero before the push. The cast keeps the address inside the 64 KB
    // space when sp_after is 0.
    EXPECT_EQ(mem[static_cast<uint16_t>(c.sp_after - 1)], 0) << "a byte pushed beyond the frame";
    // A word pushed at 0xFFFF has its low byte in the guard byte at 0x10000; a store that wrapped
    // would show here.
    EXPECT_EQ(mem[0x0000], 0);
}

// From bit 0 up, the mask selects CC, A, B, DP, X, Y, the other stack pointer and PC, and the
// frame holds them in that order from its lowest address. All of them take 12 bytes, so 0x1000
// becomes 0x0FF4; B and Y (0x24) take three, giving 0x0FFD. The pushed PC is NEXT, already past
// the two bytes of the push.
const PushCase push_cases[] = {
    {"PshsAll",
     {0x34, 0xFF},
     with_s(0x1000),
     0x0FF4,
     {0x2B, 0x11, 0x22, 0x33, 0x41, 0x42, 0x51, 0x52, 0x61, 0x62, NEXT >> 8, NEXT & 0xFF}},
    {"PshuAll",
     {0x36, 0xFF},
     with_u(0x1000),
     0x0FF4,
     {0x2B, 0x11, 0x22, 0x33, 0x41, 0x42, 0x51, 0x52, 0x71, 0x72, NEXT >> 8, NEXT & 0xFF}},
    {"PshsOtherPointerIsU", {0x34, 0x40}, with_s(0x1000), 0x0FFE, {0x61, 0x62}},
    {"PshuOtherPointerIsS", {0x36, 0x40}, with_u(0x1000), 0x0FFE, {0x71, 0x72}},
    {"PshsPcIsNextInstruction", {0x34, 0x80}, with_s(0x1000), 0x0FFE, {NEXT >> 8, NEXT & 0xFF}},
    {"PshsAccumulators", {0x34, 0x06}, with_s(0x1000), 0x0FFE, {0x11, 0x22}},
    {"PshuIndexRegisters", {0x36, 0x30}, with_u(0x1000), 0x0FFC, {0x41, 0x42, 0x51, 0x52}},
    {"PshsCcAndDp", {0x34, 0x09}, with_s(0x1000), 0x0FFE, {0x2B, 0x33}},
    {"PshuBAndY", {0x36, 0x24}, with_u(0x1000), 0x0FFD, {0x22, 0x51, 0x52}},
    {"PshsAWrapsBelowZero", {0x34, 0x02}, with_s(0x0000), 0xFFFF, {0x11}},
    {"PshsXAtTopEndsInGuardByte", {0x34, 0x10}, with_s(0x0001), 0xFFFF, {0x41, 0x42}},
};

INSTANTIATE_TEST_SUITE_P(Masks, Push, ::testing::ValuesIn(push_cases), CaseName{});

struct PullCase {
    const char* name;
    Bytes code;
    Registers before;
    Bytes stack;
    // The complete register set, with the program counter, because a pull may load that as well.
    Registers after;
};

class Pull : public CpuTableTest<PullCase> {};

TEST_P(Pull, TakesTheFrame) {
    const PullCase& c = GetParam();
    set_registers(c.before);
    // The frame starts at the very address the pointer holds, since a pull reads first and then
    // moves up.
    place(moves_s(c.code) ? c.before.s : c.before.u, c.stack);
    run(Q, c.code);
    EXPECT_EQ(registers(), c.after);
}

// Shared by both full pulls: the word 0x9ABC goes to U under PULS and to S under PULU, and the
// last word becomes the program counter.
const Bytes FULL_FRAME{0x05, 0xA1, 0xB2, 0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x40, 0x00};

const PullCase pull_cases[] = {
    {"PulsAll",
     {0x35, 0xFF},
     with_s(0x1000),
     FULL_FRAME,
     {.a = 0xA1, .b = 0xB2, .dp = 0xC3, .cc = 0x05, .x = 0x1234, .y = 0x5678, .u = 0x9ABC, .s = 0x100C, .pc = 0x4000}},
    {"PuluAll",
     {0x37, 0xFF},
     with_u(0x1000),
     FULL_FRAME,
     {.a = 0xA1, .b = 0xB2, .dp = 0xC3, .cc = 0x05, .x = 0x1234, .y = 0x5678, .u = 0x100C, .s = 0x9ABC, .pc = 0x4000}},
    {"PulsPcJumps", {0x35, 0x80}, with_s(0x1000), {0x12, 0x34}, [] {
         Registers r = with_s(0x1002);
         // The pulled word replaces the program counter, so the run does not go on at NEXT.
         r.pc = 0x1234;
         return r;
     }()},
    {"PulsOtherPointerIsU", {0x35, 0x40}, with_s(0x1000), {0x12, 0x34}, [] {
         Registers r = with_s(0x1002);
         r.u = 0x1234;
         r.pc = NEXT;
         return r;
     }()},
    {"PuluOtherPointerIsS", {0x37, 0x40}, with_u(0x1000), {0x12, 0x34}, [] {
         Registers r = with_u(0x1002);
         r.s = 0x1234;
         r.pc = NEXT;
         return r;
     }()},
    {"PulsCcReplacesEveryFlag", {0x35, 0x01}, with_s(0x1000), {0x04}, [] {
         Registers r = with_s(0x1001);
         r.cc = 0x04;
         r.pc = NEXT;
         return r;
     }()},
    {"PulsCcSetsControlBits", {0x35, 0x01}, with_s(0x1000), {0xD0}, [] {
         Registers r = with_s(0x1001);
         // START has H, N, V and C set and the pulled byte does not, so those four must be cleared
         // as the control bits are set.
         r.cc = 0xD0;
         r.pc = NEXT;
         return r;
     }()},
    {"PulsAccumulators", {0x35, 0x06}, with_s(0x1000), {0x01, 0x02}, [] {
         Registers r = with_s(0x1002);
         r.a = 0x01;
         r.b = 0x02;
         r.pc = NEXT;
         return r;
     }()},
    {"PulsAWrapsToZero", {0x35, 0x02}, with_s(0xFFFF), {0x01}, [] {
         Registers r = with_s(0x0000);
         r.a = 0x01;
         r.pc = NEXT;
         return r;
     }()},
    {"PuluXAtTopTakesGuardByte", {0x37, 0x10}, with_u(0xFFFF), {0x12, 0x34}, [] {
         // The pointer wraps from 0xFFFF to 0x0001, while the low byte of X comes from the guard
         // byte at 0x10000.
         Registers r = with_u(0x0001);
         r.x = 0x1234;
         r.pc = NEXT;
         return r;
     }()},
    {"PuluEmptyMaskChangesNothing", {0x37, 0x00}, with_u(0x1000), {0x12, 0x34}, [] {
         Registers r = with_u(0x1000);
         // Even with nothing to pull, the instruction passes over its opcode and mask.
         r.pc = NEXT;
         return r;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Masks, Pull, ::testing::ValuesIn(pull_cases), CaseName{});

using StackedCc = CpuTest;

TEST_F(StackedCc, PushCarriesTheFlagsOfTheInstructionBefore) {
    set_registers({.s = 0x1000});
    // LDA #$80 sets N and nothing else, then PSHS CC must store exactly that flag.
    run(Q, {0x86, 0x80, 0x34, 0x01}, 2);
    EXPECT_EQ(cpu.s.v, 0x0FFF);
    EXPECT_EQ(mem[0x0FFF], CC_N);
}

TEST_F(StackedCc, PulledZeroMakesBeqBranch) {
    set_registers({.cc = CC_C, .s = 0x1000});
    mem[0x1000] = CC_Z;
    run(Q, {0x35, 0x01, 0x27, 0x10}, 2);
    // BEQ ends at Q + 4, and its offset of 0x10 leads to Q + 0x14. A branch that used the flags
    // from before the pull would fall through.
    EXPECT_EQ(cpu.pc.v, Q + 0x14);
}

using StackRoundTrip = CpuTest;

TEST_F(StackRoundTrip, PullAllRestoresWhatPushAllSaved) {
    const Registers saved = with_s(0x1000);
    set_registers(saved);
    place(Q, {0x34, 0xFF, 0x35, 0xFF});
    cpu.pc.v = Q;
    cpu_execute(1);
    // Clears all registers except S and PC, so whatever matches afterwards must have come from the
    // frame. S has to stay because the frame lies there, and PC because set_registers would
    // otherwise zero it.
    set_registers({.s = cpu.s.v, .pc = cpu.pc.v});
    cpu_execute(1);
    Registers expected = saved;
    // The push saved the address just after itself, so the pull jumps back to NEXT, its own
    // address, rather than moving on to Q + 4.
    expected.pc = NEXT;
    EXPECT_EQ(registers(), expected);
}

}  // namespace
