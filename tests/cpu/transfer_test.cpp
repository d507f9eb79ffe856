// TFR and EXG over the register pairs, PC and CC included.
#include "register_cases.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

using namespace register_cases;

// Checks register transfers and exchanges by running one instruction at Q and comparing the full
// register set with an expected one. Expected sets are mostly built from START by small helpers
// that change a copy. Two further tests put a load before the transfer, so that CC must be brought
// up to date before it is read. The last suite goes the other way: it writes CC from A, then lets
// a branch and an interrupt request show that the new flags count.
struct TransferCase {
    const char* name;
    Bytes code;
    Registers before;
    Registers after;
};

class Transfer : public CpuTableTest<TransferCase> {};

TEST_P(Transfer, MovesTheRegisters) {
    const TransferCase& c = GetParam();
    set_registers(c.before);
    run(Q, c.code);
    // Comparing the full set also catches a change to a register that the instruction does not
    // name.
    EXPECT_EQ(registers(), c.after);
}

// Works on a copy, so START stays intact for the other rows. The plain function pointer accepts
// only lambdas without captures.
Registers with(Registers r, void (*change)(Registers&)) {
    change(r);
    return r;
}

// For rows where PC simply moves past the instruction; rows that load PC start from START and set
// pc themselves.
Registers next(Registers r) {
    r.pc = NEXT;
    return r;
}

// The postbyte's high nibble is the source and the low one the destination: 0x10 copies X to D, so
// 0x4142 becomes A = 0x41 and B = 0x42. PC as a source already points past the instruction, so
// exchanging it with X leaves NEXT in X.
const TransferCase transfer_cases[] = {
    {"TfrXToD", {0x1F, 0x10}, START, with(next(START), [](Registers& r) { r.a = 0x41; r.b = 0x42; })},
    {"TfrDToY", {0x1F, 0x02}, {.a = 0x56, .b = 0x78}, {.a = 0x56, .b = 0x78, .y = 0x5678, .pc = NEXT}},
    {"TfrPcToX", {0x1F, 0x51}, START, with(next(START), [](Registers& r) { r.x = NEXT; })},
    {"TfrDToPcJumps", {0x1F, 0x05}, START, with(START, [](Registers& r) { r.pc = 0x1122; })},
    {"TfrSToU", {0x1F, 0x43}, START, with(next(START), [](Registers& r) { r.u = 0x7172; })},
    {"TfrUToS", {0x1F, 0x34}, START, with(next(START), [](Registers& r) { r.s = 0x6162; })},
    {"TfrAToDp", {0x1F, 0x8B}, START, with(next(START), [](Registers& r) { r.dp = 0x11; })},
    {"TfrDpToB", {0x1F, 0xB9}, START, with(next(START), [](Registers& r) { r.b = 0x33; })},
    {"TfrAToCc", {0x1F, 0x8A}, START, with(next(START), [](Registers& r) { r.cc = 0x11; })},
    {"TfrCcToA", {0x1F, 0xA8}, START, with(next(START), [](Registers& r) { r.a = 0x2B; })},
    {"TfrXToXChangesNothing", {0x1F, 0x11}, START, next(START)},
    {"TfrCcToCcChangesNothing", {0x1F, 0xAA}, START, next(START)},
    {"ExgXPcSwapsAndJumps", {0x1E, 0x15}, START, with(START, [](Registers& r) { r.x = NEXT; r.pc = 0x4142; })},
    {"ExgPcXSwapsAndJumps", {0x1E, 0x51}, START, with(START, [](Registers& r) { r.x = NEXT; r.pc = 0x4142; })},
    {"ExgAB", {0x1E, 0x89}, START, with(next(START), [](Registers& r) { r.a = 0x22; r.b = 0x11; })},
    {"ExgBA", {0x1E, 0x98}, START, with(next(START), [](Registers& r) { r.a = 0x22; r.b = 0x11; })},
    {"ExgDU", {0x1E, 0x03}, START, with(next(START), [](Registers& r) { r.a = 0x61; r.b = 0x62; r.u = 0x1122; })},
    {"ExgXY", {0x1E, 0x12}, START, with(next(START), [](Registers& r) { r.x = 0x5152; r.y = 0x4142; })},
    {"ExgAcc", {0x1E, 0x8A}, START, with(next(START), [](Registers& r) { r.a = 0x2B; r.cc = 0x11; })},
    {"ExgCcDp", {0x1E, 0xAB}, START, with(next(START), [](Registers& r) { r.cc = 0x33; r.dp = 0x2B; })},
    {"ExgSSChangesNothing", {0x1E, 0x44}, START, next(START)},
    {"ExgCcCcChangesNothing", {0x1E, 0xAA}, START, next(START)},
};

INSTANTIATE_TEST_SUITE_P(Pairs, Transfer, ::testing::ValuesIn(transfer_cases), CaseName{});

using CcSource = CpuTest;

// The flags of the instruction before travel in HostFlags only; reading CC
// packs them first.
TEST_F(CcSource, TfrCcToAReadsTheFlagsOfTheInstructionBefore) {
    cpu.cc.v = 0x00;
    // Both flag stores start empty, so the Z found in A can come only from the LDA #0 that runs
    // first.
    cpu.host_flags.v = 0;
    run(Q, {0x86, 0x00, 0x1F, 0xA8}, 2);
    EXPECT_EQ(cpu.a.v, CC_Z);
}

TEST_F(CcSource, ExgACcReadsTheFlagsOfTheInstructionBefore) {
    cpu.cc.v = CC_I;
    run(Q, {0x86, 0x80, 0x1E, 0x8A}, 2);
    EXPECT_EQ(cpu.a.v, CC_I | CC_N);
    // CC now holds the old A; an N left pending from the load would make this 0x88.
    EXPECT_EQ(packed_cc(), 0x80);
}

// A CC written by TFR steers the conditional branch and the IRQ mask.
struct CcDestinationCase {
    const char* name;
    uint8_t a;
    uint8_t branch;
    bool branch_taken;
    bool irq_taken;
};

class CcDestination : public CpuTableTest<CcDestinationCase> {};

TEST_P(CcDestination, NewCcIsInForce) {
    const CcDestinationCase& c = GetParam();
    set_registers({.a = c.a, .s = 0x2000});
    // The two instructions take four bytes, so a branch not taken ends at Q + 4, and one taken
    // adds its offset 0x10 to reach Q + 0x14.
    run(Q, {0x1F, 0x8A, c.branch, 0x10}, 2);
    EXPECT_EQ(cpu.pc.v, c.branch_taken ? Q + 0x14 : Q + 4);
    // Asked for after the PC check, because an accepted interrupt changes PC.
    EXPECT_EQ(cpu_irq(), c.irq_taken);
}

const CcDestinationCase cc_destination_cases[] = {
    {"ZeroMakesBeqBranch", 0x04, 0x27, true, true},
    {"ZeroLeavesBcsAlone", 0x04, 0x25, false, true},
    {"CarryMakesBcsBranch", 0x01, 0x25, true, true},
    {"IrqMaskBlocksInterrupt", 0x10, 0x27, false, false},
    {"AllBitsMakeBleBranch", 0xFF, 0x2F, true, false},
};

INSTANTIATE_TEST_SUITE_P(TfrACc, CcDestination, ::testing::ValuesIn(cc_destination_cases), CaseName{});

}  // namespace
