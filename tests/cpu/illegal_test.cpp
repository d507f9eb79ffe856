// The fatal stop on an unimplemented opcode or postbyte: cpu_execute ends at
// the byte, which goes with the registers to the stop routine; the routine at
// start records it until the processor's reset.
#include "cpu/control_ops.hpp"
#include "cpu_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

// PC stays 0 here, and each test sets it after loading this value.
constexpr Registers STATE{
    .a = 0x12, .b = 0xAB, .dp = 0x07, .cc = 0xA5, .x = 0x1234, .y = 0xFFFF, .u = 0x0000, .s = 0x8000};

// The offending byte is the last one of the code, after any prefix or opcode that leads to it.
struct IllegalCase {
    const char* name;
    uint16_t at;
    Bytes code;
    uint8_t byte;  // the offending byte
};

class Illegal : public CpuTableTest<IllegalCase> {};

TEST_P(Illegal, EndsExecuteAtTheByteAndRecordsIt) {
    const IllegalCase& c = GetParam();
    // The reset comes before the registers are loaded, since it clears DP, sets CC and loads PC
    // from the vector. It also clears a stop left by an earlier test.
    cpu_reset();
    place(c.at, c.code);
    // An INCA after the byte would run if the stop went on.
    place(static_cast<uint16_t>(c.at + c.code.size()), {0x4C});
    set_registers(STATE);
    // This must follow set_registers, which has just written 0 to PC.
    cpu.pc.v = c.at;
    cpu_execute(10);
    EXPECT_TRUE(fatal_stop.stopped);
    EXPECT_EQ(fatal_stop.offending, c.byte);
    // PC has moved past the offending byte and wraps at 16 bits: a stop at 0xFFFF leaves 0x0000,
    // where the INCA was placed for that row.
    EXPECT_EQ(cpu.pc.v, static_cast<uint16_t>(c.at + c.code.size()));
    EXPECT_EQ(cpu.a.v, STATE.a);
    EXPECT_EQ(cpu.remaining, 10u) << "the stopping instruction is not counted";
    cpu_reset();
    EXPECT_FALSE(fatal_stop.stopped) << "a reset starts the processor afresh";
}

// The opcodes 0x10, 0x86, 0x20 and 0x00 have routines on page 0, so their prefixed rows also show
// that a prefixed opcode missing from its page does not fall back to the unprefixed table.
const IllegalCase illegal_cases[] = {
    {"UnimplementedOpcode", 0x1000, {0x01}, 0x01},
    {"Swi", 0x1000, {0x3F}, 0x3F},
    {"Swi2", 0x1000, {0x10, 0x3F}, 0x3F},
    {"Swi3", 0x1000, {0x11, 0x3F}, 0x3F},
    {"Cwai", 0x1000, {0x3C}, 0x3C},
    {"PrefixAfterPrefix", 0x1000, {0x10, 0x10}, 0x10},
    {"PageZeroOpcodeAfterPrefix", 0x1000, {0x10, 0x86}, 0x86},
    {"BraAfterPrefix", 0x1000, {0x10, 0x20}, 0x20},
    {"PageZeroOpcodeAfterPageThreePrefix", 0x1000, {0x11, 0x86}, 0x86},
    {"OpcodeAtTopWrapsPc", 0xFFFF, {0x01}, 0x01},
    {"ExtendedIndirectPostbyte", 0x1000, {0xA6, 0x9F}, 0x9F},
    {"PcRelativePostbyteOnY", 0x1000, {0xA6, 0xAC}, 0xAC},
    {"PcRelativeIndirectPostbyte", 0x1000, {0xA6, 0x9C}, 0x9C},
    {"UndefinedPostbyteForm", 0x1000, {0xA6, 0x87}, 0x87},
    {"IndirectPostIncrementOnce", 0x1000, {0xE6, 0x90}, 0x90},
    {"LeaWithIllegalPostbyte", 0x1000, {0x30, 0x9F}, 0x9F},
    {"PageTwoIndexedWithIllegalPostbyte", 0x1000, {0x10, 0xAE, 0xEF}, 0xEF},
    {"TfrAToX", 0x1000, {0x1F, 0x81}, 0x81},
    {"TfrXToA", 0x1000, {0x1F, 0x18}, 0x18},
    {"TfrUnknownRegister", 0x1000, {0x1F, 0x06}, 0x06},
    {"ExgDA", 0x1000, {0x1E, 0x08}, 0x08},
    {"PshsEmptyMask", 0x1000, {0x34, 0x00}, 0x00},
    {"PshuEmptyMask", 0x1000, {0x36, 0x00}, 0x00},
    {"PulsEmptyMask", 0x1000, {0x35, 0x00}, 0x00},
    {"EmptySlotZeroOfPageTwo", 0x1000, {0x10, 0x00}, 0x00},
    {"EmptySlotZeroOfPageThree", 0x1000, {0x11, 0x00}, 0x00},
};

INSTANTIATE_TEST_SUITE_P(Stops, Illegal, ::testing::ValuesIn(illegal_cases), CaseName{});

// A routine of the caller's in place of the one at start: it is handed the
// byte and the state as the stop left it, CC packed.
struct Handed {
    // An int, so that -1 can mean the routine was never called; 0x00 is itself a possible
    // offending byte, as in the StackMask row.
    int byte = -1;
    // Kept only to compare addresses. The register values below are copied during the call, so
    // they show the state at that moment whatever changes later.
    const CpuState* state = nullptr;
    uint8_t cc = 0, a = 0;
    uint16_t pc = 0;
};
// Shared between note_handed, which fills it, and the test, which reads it after the run; SetUp
// clears it so that no row sees the values of the one before.
Handed handed;

// The CC byte as handed, not packed here.
void note_handed(uint8_t offending, const CpuState& state) {
    handed = {offending, &state, state.cc.v, state.a.v, state.pc.v};
}

struct SwappedStopCase {
    const char* name;
    Bytes code;
    uint8_t byte;
    uint16_t pc_after;
};

// Swaps the stop routine for the length of one test. The routine is global, so it has to be put
// back, or later tests would find fatal_stop unset.
class SwappedStop : public CpuTableTest<SwappedStopCase> {
protected:
    void SetUp() override {
        // This override replaces the fixture's own SetUp, which must still run to initialize the
        // processor and zero the registers.
        CpuTableTest<SwappedStopCase>::SetUp();
        saved_ = cpu_stop_routine;
        cpu_stop_routine = note_handed;
        handed = {};
        // Clears any stop recorded earlier, so that the final check on fatal_stop speaks for this
        // run alone.
        cpu_reset();
    }

    void TearDown() override { cpu_stop_routine = saved_; }

private:
    CpuStopRoutine saved_ = nullptr;
};

TEST_P(SwappedStop, IsHandedTheByteAndThePackedState) {
    const SwappedStopCase& c = GetParam();
    set_registers({.cc = CC_E | CC_N | CC_C});
    // The budget of 10 exceeds the instructions in each row, so it is the stop that ends the run
    // and not the count.
    run(0x1000, c.code, 10);
    EXPECT_EQ(handed.byte, c.byte);
    // The routine receives the live processor state, not a copy of it.
    EXPECT_EQ(handed.state, &cpu);
    EXPECT_EQ(handed.pc, c.pc_after);
    EXPECT_EQ(handed.a, 1) << "the INCA before the stop runs and the one after it does not";
    EXPECT_EQ(handed.cc, CC_E | CC_C) << "packed before the routine ran: the INCA cleared N and kept C";
    EXPECT_FALSE(fatal_stop.stopped) << "the routine at start did not run";
}

// Each row puts an INCA on both sides of the stop, and pc_after is the address of the second. For
// the prefixed opcode that is 0x1000 plus one INCA, the prefix and the opcode, or 0x1003.
const SwappedStopCase swapped_stop_cases[] = {
    {"Opcode", {0x4C, 0x01, 0x4C}, 0x01, 0x1002},
    {"PrefixedOpcode", {0x4C, 0x11, 0x3F, 0x4C}, 0x3F, 0x1003},
    {"IndexedPostbyte", {0x4C, 0xA6, 0x9F, 0x4C}, 0x9F, 0x1003},
    {"StackMask", {0x4C, 0x35, 0x00, 0x4C}, 0x00, 0x1003},
};

INSTANTIATE_TEST_SUITE_P(Swapped, SwappedStop, ::testing::ValuesIn(swapped_stop_cases), CaseName{});

}  // namespace
