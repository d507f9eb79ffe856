// The whole machine state: a machine saved after N passes and loaded into a
// fresh one goes on exactly as the machine that never stopped, and a record
// that is short, damaged, foreign or newer is refused without touching the
// machine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/machine_state.hpp"
#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "services/session/run.hpp"
#include "services/session/start_up.hpp"
#include "support/rom_fixture.hpp"
#include "support/state_record_file.hpp"
#include "support/written_text.hpp"

namespace machine_state_test {
namespace {

using namespace torvex;

using Record = std::vector<uint8_t>;

using test_support::saved_state;

using test_support::put_state_u32;
using test_support::seal_state;
using test_support::state_u32;
using test_support::STATE_BANK_AT;
using test_support::STATE_FRAME_SKIP_AT;
using test_support::STATE_LENGTH_AT;
using test_support::STATE_MEMORY_AT;
using test_support::STATE_PASS_NUMBER_AT;
using test_support::STATE_PAUSED_AT;
using test_support::STATE_REGISTERS_AT;
using test_support::STATE_ROM_SET_AT;
using test_support::STATE_VERSION_AT;

void show_nothing() {}
// Nothing shown and no input held, so two runs of the same number of passes get the same input and
// can be compared byte for byte.
constexpr PassHooks QUIET{show_nothing, show_nothing, poll_released_input};

// A machine of its own ROM set, started as the program starts it.
class Machine {
public:
    // A constructor cannot use the fatal assertions, so the result of loading is kept for the test
    // to assert through started().
    explicit Machine(const std::string& folder) {
        test_support::WrittenText progress;
        started_ = load_machine(folder, progress.stream()) == 0;
        reset_machine();
    }
    ~Machine() { end_machine(); }
    // The machine itself is global state; a copy would end it a second time.
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    bool started() const { return started_; }

private:
    bool started_;
};

struct RomSet {
    const char* name;
    bool board_test;  // the board-test set of the build, or the busy fixture
};

// Passes run before the state is saved, and after it.
struct Split {
    const char* name;
    long before, after;
};

class MachineStateRoundTrip : public ::testing::TestWithParam<std::tuple<RomSet, Split>> {
protected:
    // The busy set is written for the board-test cases too, which do not read it; folder() decides
    // which set is loaded.
    void SetUp() override {
        install_busy_program(roms);
        roms.write();
    }
    std::string folder() const {
        return std::get<0>(GetParam()).board_test ? std::string(TORVEX_BOARDTEST_ROM_DIR) : roms.dir().string();
    }
    RomFixture roms;
};

// MidRun, for example: the first machine runs 37 passes, is saved, runs 53 more and is saved
// again. The second loads the first record, runs 53 passes and must give the second record, byte
// for byte.
TEST_P(MachineStateRoundTrip, aMachineLoadedFromItsStateGoesOnAsTheOneThatNeverStopped) {
    const Split split = std::get<1>(GetParam());
    Record straight, state;
    {
        // The block ends this machine before the next one starts, as both use the same globals;
        // only the two records outlive it.
        Machine machine(folder());
        ASSERT_TRUE(machine.started());
        ASSERT_EQ(run_passes(QUIET, split.before), RunEnd::PassesDone);
        state = saved_state();
        ASSERT_EQ(run_passes(QUIET, split.after), RunEnd::PassesDone);
        straight = saved_state();
    }
    Machine fresh(folder());
    ASSERT_TRUE(fresh.started());
    ASSERT_EQ(load_machine_state(state), StateRefusal::None);
    // Checked before any pass runs, so a field lost in loading is told apart from one that makes
    // the later run go differently.
    EXPECT_EQ(saved_state(), state) << "a loaded state saves as the same bytes";
    ASSERT_EQ(run_passes(QUIET, split.after), RunEnd::PassesDone);
    EXPECT_EQ(saved_state(), straight);
}

constexpr RomSet ROM_SETS[] = {{"BusyFixture", false}, {"BoardTest", true}};
// With 0 the state is saved straight after the reset, before any pass has run.
constexpr Split SPLITS[] = {{"AtPowerOn", 0, 7}, {"AfterOnePass", 1, 1}, {"MidRun", 37, 53}};

INSTANTIATE_TEST_SUITE_P(RomSetsAndSplits, MachineStateRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(ROM_SETS), ::testing::ValuesIn(SPLITS)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Gives each test a running machine, 19 passes in, so that the records hold more than the state
// after a reset.
class MachineStateRecord : public ::testing::Test {
protected:
    void SetUp() override {
        install_busy_program(roms);
        roms.write();
        test_support::WrittenText progress;
        ASSERT_EQ(load_machine(roms.dir().string(), progress.stream()), 0);
        reset_machine();
        ASSERT_EQ(run_passes(QUIET, 19), RunEnd::PassesDone);
    }
    void TearDown() override { end_machine(); }
    RomFixture roms;
};

TEST_F(MachineStateRecord, holdsEveryRegisterWithTheFlagsPackedTheBankAndTheLoopLittleEndian) {
    // Every byte of the registers differs from the others, so a swapped pair or a wrong byte order
    // shows.
    cpu.a.v = 0x12, cpu.b.v = 0x34, cpu.dp.v = 0x56, cpu.x.v = 0x789A, cpu.y.v = 0xBCDE, cpu.u.v = 0xF012,
    cpu.s.v = 0x3456, cpu.pc.v = 0x8011;
    // The interpreter keeps the control flags in cc and the arithmetic ones in host_flags; the
    // record must join them in one byte.
    cpu.cc.v = CC_E | CC_I;
    cpu.host_flags.v = HF_N | HF_C;
    current_bank = 7;
    // The two switches are set to opposite values, so that exchanging their bytes would fail.
    frame_number = 0x11223344, frame_skip = 9, paused = true, layer_enabled = false;
    // One past the last address of the 64 KiB image.
    mem[0x10000] = 0xA5;
    const Record r = saved_state();
    EXPECT_EQ(std::string(r.begin(), r.begin() + 8), "TORVEXMS");
    EXPECT_EQ(state_u32(r, STATE_VERSION_AT), MACHINE_STATE_VERSION);
    EXPECT_EQ(state_u32(r, STATE_LENGTH_AT), MACHINE_STATE_BYTES);
    EXPECT_EQ(state_u32(r, STATE_ROM_SET_AT), rom_set_crc());
    EXPECT_EQ(r[STATE_MEMORY_AT + 0x10000], 0xA5) << "the guard byte after the image";
    const Record registers(r.begin() + STATE_REGISTERS_AT, r.begin() + STATE_BANK_AT);
    // Fourteen bytes: A, B, DP and the packed flags, then X, Y, U, S and PC with the low byte
    // first, so X = 0x789A is 9A 78.
    EXPECT_EQ(registers, (Record{0x12, 0x34, 0x56, CC_E | CC_I | CC_N | CC_C, 0x9A, 0x78, 0xDE, 0xBC, 0x12, 0xF0,
                                 0x56, 0x34, 0x11, 0x80}));
    EXPECT_EQ(state_u32(r, STATE_BANK_AT), 7u);
    EXPECT_EQ(state_u32(r, STATE_PASS_NUMBER_AT), 0x11223344u);
    EXPECT_EQ(state_u32(r, STATE_FRAME_SKIP_AT), 9u);
    EXPECT_EQ(r[STATE_PAUSED_AT], 1);
    EXPECT_EQ(r[STATE_PAUSED_AT + 1], 0);
    // One byte for each of the two switches and four for the CRC must end the record exactly; a
    // field added at the end fails here.
    EXPECT_EQ(STATE_PAUSED_AT + 2 + 4, r.size()) << "the CRC follows the background switch";
}

// The readout's counters start again at moments of wall time: two machines
// that differ only there are the same machine.
TEST_F(MachineStateRecord, leavesOutTheReadoutsCountersWhichWallTimeStartsAgain) {
    const Record before = saved_state();
    bank_switch_count += 5, frames_run += 7, frames_run_average += 11, frames_drawn += 13;
    EXPECT_EQ(saved_state(), before);
}

TEST_F(MachineStateRecord, loadsTheFlagsBackIntoTheInterpretersOwnForm) {
    cpu.cc.v = CC_F;
    cpu.host_flags.v = HF_H | HF_Z | HF_V;
    const Record r = saved_state();
    // Both halves are cleared so that the flags found afterwards can only have come from the
    // record.
    cpu.cc.v = 0;
    cpu.host_flags.v = 0;
    ASSERT_EQ(load_machine_state(r), StateRefusal::None);
    const HostFlags flags = cpu.host_flags.v;
    EXPECT_TRUE(flag(flags, HF_H) && flag(flags, HF_Z) && flag(flags, HF_V));
    EXPECT_FALSE(flag(flags, HF_N) || flag(flags, HF_C));
    // Only the control bits of cc are compared; the arithmetic flags are checked in host_flags
    // above.
    EXPECT_EQ(cpu.cc.v & CC_CONTROL, CC_F);
}

// One way to spoil a good record, and the reason for which loading must refuse it.
struct Damage {
    const char* name;
    void (*apply)(Record&);
    StateRefusal refusal;
};

// Damage that is not sealed again leaves the CRC wrong; the sealed cases have a matching CRC and
// must be caught by the field itself. MagicCutShort and ShortOtherFile are both five bytes long:
// the first still agrees with the magic as far as it goes and counts as truncated, the second does
// not and is no state at all.
const Damage DAMAGES[] = {
    {"Empty", [](Record& r) { r.clear(); }, StateRefusal::Empty},
    {"HeaderOnly", [](Record& r) { r.resize(MACHINE_STATE_HEADER_BYTES); }, StateRefusal::Truncated},
    {"LastByteMissing", [](Record& r) { r.pop_back(); }, StateRefusal::Truncated},
    {"OneByteTooMany", [](Record& r) { r.push_back(0); }, StateRefusal::TooLong},
    {"HugeLengthField",
     [](Record& r) {
         put_state_u32(r, STATE_LENGTH_AT, 0xFFFFFFFF);
         seal_state(r);
     },
     StateRefusal::WrongLength},
    {"LengthFieldOneShort",
     [](Record& r) {
         put_state_u32(r, STATE_LENGTH_AT, MACHINE_STATE_BYTES - 1);
         seal_state(r);
     },
     StateRefusal::WrongLength},
    {"FlippedMemoryByte", [](Record& r) { r[STATE_MEMORY_AT + 0x1234] ^= 0x10; }, StateRefusal::Corrupt},
    {"FlippedRegisterByte", [](Record& r) { r[STATE_REGISTERS_AT + 5] ^= 0x01; }, StateRefusal::Corrupt},
    {"FlippedCrc", [](Record& r) { r.back() ^= 0x80; }, StateRefusal::Corrupt},
    {"OtherMagic", [](Record& r) { r[0] = 'X'; }, StateRefusal::NotAState},
    {"ShortOtherFile", [](Record& r) { r.assign({'1', ' ', 'F', '5', '\n'}); }, StateRefusal::NotAState},
    {"MagicCutShort", [](Record& r) { r.resize(5); }, StateRefusal::Truncated},
    {"HigherVersion",
     [](Record& r) {
         // A newer version is reported as such, not as corrupt, so the user can be told the real
         // reason.
         put_state_u32(r, STATE_VERSION_AT, MACHINE_STATE_VERSION + 1);
         seal_state(r);
     },
     StateRefusal::NewerVersion},
    {"HigherVersionAndLonger",
     [](Record& r) {
         // The length field agrees with the longer record, yet the answer is the version and not
         // TooLong: a newer format may have another size, so the version has to be judged before
         // the length.
         r.resize(r.size() + 100);
         put_state_u32(r, STATE_VERSION_AT, MACHINE_STATE_VERSION + 1);
         put_state_u32(r, STATE_LENGTH_AT, static_cast<uint32_t>(r.size()));
         seal_state(r);
     },
     StateRefusal::NewerVersion},
    {"VersionZero",
     [](Record& r) {
         // No such version exists, and it is not a newer one, so it counts as corrupt.
         put_state_u32(r, STATE_VERSION_AT, 0);
         seal_state(r);
     },
     StateRefusal::Corrupt},
    {"AnotherRomSet",
     [](Record& r) {
         // Flipping one bit gives a CRC that is sure to differ from the loaded set's.
         put_state_u32(r, STATE_ROM_SET_AT, state_u32(r, STATE_ROM_SET_AT) ^ 1);
         seal_state(r);
     },
     StateRefusal::ForeignRomSet},
    {"ABankTheBoardLacks",
     [](Record& r) {
         // Banks count from 0, so BANK_COUNT is the first number past the last one.
         put_state_u32(r, STATE_BANK_AT, BANK_COUNT);
         seal_state(r);
     },
     StateRefusal::Corrupt},
    {"FrameSkipZero",
     [](Record& r) {
         put_state_u32(r, STATE_FRAME_SKIP_AT, 0);
         seal_state(r);
     },
     StateRefusal::Corrupt},
    {"PauseNeitherOnNorOff",
     [](Record& r) {
         // The byte stands for a bool, so only 0 and 1 are accepted.
         r[STATE_PAUSED_AT] = 2;
         seal_state(r);
     },
     StateRefusal::Corrupt},
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedRecord : public MachineStateRecord, public ::testing::WithParamInterface<Damage> {};

TEST_P(RefusedRecord, isRefusedForWhatIsWrongAndTheMachineStaysAsItWas) {
    Record damaged = saved_state();
    // The record is from pass 19 and the machine goes on to pass 22, so even a partial load of the
    // record would show as a difference from before.
    ASSERT_EQ(run_passes(QUIET, 3), RunEnd::PassesDone);
    const Record before = saved_state();
    GetParam().apply(damaged);
    EXPECT_EQ(load_machine_state(damaged), GetParam().refusal);
    EXPECT_EQ(saved_state(), before);
}

INSTANTIATE_TEST_SUITE_P(Damages, RefusedRecord, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineStateRecord, fromNoBankYetLoadsAsNoBank) {
    Record r = saved_state();
    // NO_BANK is accepted where BANK_COUNT is refused: a range check on the bank field has to let
    // this value through.
    put_state_u32(r, STATE_BANK_AT, NO_BANK);
    seal_state(r);
    ASSERT_EQ(load_machine_state(r), StateRefusal::None);
    EXPECT_EQ(current_bank, NO_BANK);
}

}  // namespace
}  // namespace machine_state_test
