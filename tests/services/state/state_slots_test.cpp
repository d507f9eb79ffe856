// The save-state slots of the hot keys, told through a test's message
// routine: a save writes the chosen slot's file in the working folder and a
// load brings the machine back from it; the slot wraps from 0 to 9 and from
// 9 to 0; an empty slot, a refused file, one that may not be read and one
// that cannot be written are each told for what they are, and leave the
// machine as it was. A slot chosen by its number is told as the keys tell it.
#include "services/state/state_slots.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "core/machine_state.hpp"
#include "cpu/flags.hpp"
#include "machine/frame_loop.hpp"
#include "machine/machine_fixture.hpp"
#include "services/formatted_text.hpp"
#include "support/case_names.hpp"
#include "support/state_record_file.hpp"

namespace state_slots_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using test_support::formatted;
using test_support::PrintTo;
using Bytes = std::vector<uint8_t>;
using Texts = std::vector<std::string>;

// An offset into the memory image, below the 0x2000 bytes that move_the_machine_on changes.
constexpr uint16_t SOME_RAM = 0x1800;

// The messages in the order they came. It outlives a test, so SetUp empties it.
Texts told;

// Copies the text into a string, so a later change to the caller's buffer does not alter what was
// told.
void tell_the_test(const char* text) { told.emplace_back(text); }

// What a state holds, as the test compares it.
struct MachineView {
    Bytes memory;
    uint16_t pc, x, y, u, s;
    uint8_t a, b, dp, cc;
    uint32_t bank;
    int32_t frame_number, frame_skip;
    bool paused;

    // The defaulted comparison takes in the members one by one, the whole memory image included,
    // and a member added later is compared without a change here.
    bool operator==(const MachineView&) const = default;
};

// The values are given in the order of MachineView's members. Neighbours of the same type, such as
// x and y, would swap without a compiler error, so a change of order there must be made here too.
MachineView view() {
    return {Bytes(mem, mem + MEMORY_IMAGE_SIZE), cpu.pc.v, cpu.x.v, cpu.y.v, cpu.u.v, cpu.s.v, cpu.a.v, cpu.b.v,
            cpu.dp.v, cpu.cc.v, current_bank, frame_number, frame_skip, paused};
}

// Puts the machine somewhere else than where it was: memory, registers and
// the frame loop's settings.
void move_the_machine_on(uint8_t by) {
    // The amount added grows by one with every 32 bytes: with by = 3 addresses 0 to 31 gain 3 and
    // 32 to 63 gain 4. Over the 256 blocks exactly one gains a multiple of 256 and keeps its
    // bytes; the others change.
    for (uint32_t a = 0; a < 0x2000; ++a) mem[a] = static_cast<uint8_t>(mem[a] + by + (a >> 5));
    // PC moves on from where it was, while X, Y and S are worked out from by alone and U is fixed.
    // Two calls with the same by leave those four equal, so tests that compare before and after
    // use another value than the 3 of SetUp.
    cpu.pc.v = static_cast<uint16_t>(cpu.pc.v + by), cpu.x.v = static_cast<uint16_t>(0x1234 + by);
    cpu.y.v = static_cast<uint16_t>(0xBEEF - by), cpu.u.v = 0x0800, cpu.s.v = static_cast<uint16_t>(0x0F00 - by);
    cpu.a.v = by, cpu.b.v = static_cast<uint8_t>(~by), cpu.dp.v = static_cast<uint8_t>(by >> 1);
    cpu.cc.v = static_cast<uint8_t>(by ^ 0x5A);
    cc_unpack();  // the flags as the interpreter holds them agree with the byte
    frame_number += by;
    // The remainder plus 1 stays between 1 and FRAME_SKIP_MAX, so the setting is never 0 or above
    // the most allowed.
    frame_skip = 1 + by % FRAME_SKIP_MAX;
}

// Each test starts in a new working folder, at slot 0, with no messages told and a machine already
// moved off its starting state.
class StateSlotsTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "torvex-slots-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previous_folder = fs::current_path();
        // Slot files are written to the working folder, so the process itself moves into the new
        // one. The previous path is kept for TearDown.
        fs::current_path(folder);
        state_slots_reset();
        state_message_routine = tell_the_test;
        // Comes after the reset and after the routine is set, so the list is empty when the test
        // begins.
        told.clear();
        move_the_machine_on(3);
    }

    void TearDown() override {
        state_slots_reset();
        std::error_code ignored;
        // The process leaves the folder before it is removed; otherwise later tests would start in
        // a working folder that no longer exists.
        fs::current_path(previous_folder, ignored);
        fs::remove_all(folder, ignored);
        MachineTest::TearDown();
    }

    // The slot's file: a new folder's files are the only ones in it.
    fs::path slot_file(int slot) const { return folder / ("torvex-" + std::to_string(slot) + ".state"); }

    // Lists folders as well as files. The iterator's order is unspecified, so the tests compare
    // the result with a single name; a comparison of several would need sorting.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder, previous_folder;
};

TEST_F(StateSlotsTest, SaveWritesTheWholeMachineAndLoadBringsItBack) {
    const MachineView saved = view();
    save_state_to_slot();
    EXPECT_EQ(told, Texts{"Estado 0 guardado"});
    const Bytes record = test_support::read_bytes(slot_file(0));
    ASSERT_EQ(record.size(), MACHINE_STATE_BYTES);
    // The record opens with these eight characters, and the memory image starts at
    // MACHINE_STATE_HEADER_BYTES.
    EXPECT_EQ(std::string(record.begin(), record.begin() + 8), "TORVEXMS");
    EXPECT_EQ(Bytes(record.begin() + MACHINE_STATE_HEADER_BYTES,
                    record.begin() + MACHINE_STATE_HEADER_BYTES + MEMORY_IMAGE_SIZE),
              saved.memory);
    EXPECT_EQ(files(), std::vector<std::string>{"torvex-0.state"});

    move_the_machine_on(40);
    // Makes sure the machine has really changed; without this a load that does nothing would pass.
    ASSERT_NE(view(), saved);
    load_state_from_slot();
    EXPECT_EQ(told, (Texts{"Estado 0 guardado", "Estado 0 cargado"}));
    EXPECT_EQ(view(), saved);
}

TEST_F(StateSlotsTest, SaveAndLoadUseTheChosenSlotsFile) {
    for (int i = 0; i < 3; ++i) choose_slot_above();
    const MachineView saved = view();
    save_state_to_slot();
    EXPECT_EQ(files(), std::vector<std::string>{"torvex-3.state"});
    move_the_machine_on(9);
    // The steps go to slot 4, which is empty, and back to 3. The failed load must neither change
    // the chosen slot nor spoil the later load of slot 3.
    choose_slot_above();
    load_state_from_slot();
    choose_slot_below();
    load_state_from_slot();
    EXPECT_EQ(told, (Texts{"Ranura 1", "Ranura 2", "Ranura 3", "Estado 3 guardado", "Ranura 4",
                           "No hay estado en la ranura 4", "Ranura 3", "Estado 3 cargado"}));
    EXPECT_EQ(view(), saved);
}

// One walk through the slots from 0: the moves made, the texts told on the way, one for each move,
// and the slot it ends at.
struct ChoiceCase {
    const char* name;
    std::vector<int> moves;  // +1 the slot above, -1 the slot below
    Texts texts;
    int slot;
};

class SlotChoiceTest : public StateSlotsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SlotChoiceTest, TellsTheSlotChosen) {
    // The texts are compared after the last move, so they check each slot passed through and not
    // just the end. The moves -1, +1 go from 0 to 9 and back to 0.
    for (int move : GetParam().moves) move > 0 ? choose_slot_above() : choose_slot_below();
    EXPECT_EQ(told, GetParam().texts);
    EXPECT_EQ(current_state_slot(), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SlotChoiceTest,
    ::testing::Values(ChoiceCase{"AboveZero", {+1}, {"Ranura 1"}, 1},
                      ChoiceCase{"BelowZeroIsNine", {-1}, {"Ranura 9"}, 9},
                      ChoiceCase{"AboveNineIsZero", {-1, +1}, {"Ranura 9", "Ranura 0"}, 0},
                      ChoiceCase{"BelowNineIsEight", {-1, -1}, {"Ranura 9", "Ranura 8"}, 8},
                      ChoiceCase{"TenTimesAboveIsAllTheWayRound",
                                 {+1, +1, +1, +1, +1, +1, +1, +1, +1, +1},
                                 {"Ranura 1", "Ranura 2", "Ranura 3", "Ranura 4", "Ranura 5", "Ranura 6", "Ranura 7",
                                  "Ranura 8", "Ranura 9", "Ranura 0"},
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A slot asked for by number, with slot 1 chosen beforehand. Empty texts mean the number is
// refused without a message.
struct NumberedChoice {
    const char* name;
    int asked;
    Texts texts;
    int slot;
};

class NumberedSlotChoiceTest : public StateSlotsTest, public ::testing::WithParamInterface<NumberedChoice> {};

TEST_P(NumberedSlotChoiceTest, ChoosesTheSlotOfThatNumberAsTheKeysTellIt) {
    // Starting from 1 tells a refused number apart from a fall back to slot 0: after asking for 10
    // the slot must still be 1. The message of this first step is then cleared away.
    choose_slot_above();
    told.clear();
    choose_state_slot(GetParam().asked);
    EXPECT_EQ(told, GetParam().texts);
    EXPECT_EQ(current_state_slot(), GetParam().slot);
}

// 0 and 9 are the two ends of the range, and -1 and 10 the first numbers outside it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberedSlotChoiceTest,
    ::testing::Values(NumberedChoice{"Seven", 7, {"Ranura 7"}, 7}, NumberedChoice{"Zero", 0, {"Ranura 0"}, 0},
                      NumberedChoice{"Nine", 9, {"Ranura 9"}, 9},
                      NumberedChoice{"TenChoosesNothing", 10, {}, 1},
                      NumberedChoice{"BelowZeroChoosesNothing", -1, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateSlotsTest, LoadFromAnEmptySlotSaysSoAndChangesNothing) {
    choose_slot_below();
    const MachineView before = view();
    load_state_from_slot();
    EXPECT_EQ(told, (Texts{"Ranura 9", "No hay estado en la ranura 9"}));
    EXPECT_EQ(view(), before);
}

// Root may write any file, but not a file over a folder of that name.
TEST_F(StateSlotsTest, SaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    // A folder now has the name the save needs for its file.
    fs::create_directory(slot_file(0));
    save_state_to_slot();
    EXPECT_EQ(told, Texts{"No se pudo guardar el estado 0"});
    // The folder must survive, still empty, and be the sole entry, so no temporary file stays
    // behind either.
    EXPECT_TRUE(fs::is_directory(slot_file(0)));
    EXPECT_TRUE(fs::is_empty(slot_file(0)));
    EXPECT_EQ(files(), std::vector<std::string>{"torvex-0.state"});
}

// As another user than root where the test runs as root, since root may
// read any file.
TEST_F(StateSlotsTest, LoadOfAFileWithoutReadPermissionSaysSoAndChangesNothing) {
    save_state_to_slot();
    // The other user must be able to reach the file through the folder, so that the refusal comes
    // from the file's own permissions and not from the folder's.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(slot_file(0), fs::perms::none);
    move_the_machine_on(5);
    const MachineView before = view();
    // The child starts with a copy of the parent's memory, so told already holds the message of
    // the save and the load adds the second. Exit code 2 means the user could not be changed, 1
    // that a text or the machine was not as expected.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
            load_state_from_slot();
            _exit(told == Texts{"Estado 0 guardado", "Sin permiso para leer el estado 0"} && view() == before ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StateSlotsTest, WithoutARoutineTheKeysActAndTellNothing) {
    // With no routine set, messages must be dropped and not called through a null pointer, while
    // the slot still moves to 1 and its file is written.
    state_message_routine = nullptr;
    choose_slot_above();
    save_state_to_slot();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(files(), std::vector<std::string>{"torvex-1.state"});
}

// spoil gets its own copy of a good record and returns the damaged one. It is a plain function
// pointer, so the lambdas given for it cannot capture anything. format is the message expected,
// with a place for the slot's number.
struct RefusalCase {
    const char* name;
    Bytes (*spoil)(Bytes record);
    const char* format;
};

class RefusedStateTest : public StateSlotsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedStateTest, IsToldAndLeavesTheMachineAsItWas) {
    for (int i = 0; i < 2; ++i) choose_slot_above();
    save_state_to_slot();
    test_support::write_bytes(slot_file(2), GetParam().spoil(test_support::read_bytes(slot_file(2))));
    // The machine moves on after the save, so a load that copied even part of the record before
    // refusing it would show in the view.
    move_the_machine_on(77);
    const MachineView before = view();
    load_state_from_slot();
    // Slot 2 is used and not 0, so the number in the message has to come from the chosen slot.
    EXPECT_EQ(told, (Texts{"Ranura 1", "Ranura 2", "Estado 2 guardado", formatted(GetParam().format, 2)}));
    EXPECT_EQ(view(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedStateTest,
    ::testing::Values(RefusalCase{"OfAnotherRomSet", test_support::with_another_rom_set, TEXT_STATE_FOREIGN},
                      RefusalCase{"Corrupt",
                                  [](Bytes record) {
                                      // One flipped bit in the memory part, with no new seal: the
                                      // length and the header stay good, so the damage has to be
                                      // found from the content.
                                      record[MACHINE_STATE_HEADER_BYTES + SOME_RAM] ^= 0x01;
                                      return record;
                                  },
                                  TEXT_STATE_CORRUPT},
                      RefusalCase{"Truncated",
                                  [](Bytes record) {
                                      // Half of the bytes are gone while the header still stands
                                      // at the front.
                                      record.resize(record.size() / 2);
                                      return record;
                                  },
                                  TEXT_STATE_TRUNCATED},
                      RefusalCase{"Empty", [](Bytes) { return Bytes{}; }, TEXT_STATE_EMPTY},
                      RefusalCase{"OneByteTooLong",
                                  [](Bytes record) {
                                      // The record is whole and one byte follows it, the smallest
                                      // excess there can be.
                                      record.push_back(0);
                                      return record;
                                  },
                                  TEXT_STATE_TOO_LONG},
                      RefusalCase{"OfAHugeLengthField",
                                  [](Bytes record) {
                                      // The largest 32-bit value: adding even 1 to it in 32 bits
                                      // wraps to 0, so a careless sum could make the length look
                                      // small.
                                      test_support::put_state_u32(record, test_support::STATE_LENGTH_AT, 0xFFFFFFFF);
                                      test_support::seal_state(record);
                                      return record;
                                  },
                                  TEXT_STATE_CORRUPT},
                      RefusalCase{"NotAState", [](Bytes) { return Bytes(100, 'x'); }, TEXT_STATE_NOT_A_STATE},
                      RefusalCase{"OfANewerVersion",
                                  [](Bytes record) {
                                      // The record is sealed again after the version goes up by
                                      // one, so the answer has to be that it is newer and not that
                                      // it is corrupt.
                                      ++record[test_support::STATE_VERSION_AT];
                                      test_support::seal_state(record);
                                      return record;
                                  },
                                  TEXT_STATE_NEWER}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace state_slots_test
