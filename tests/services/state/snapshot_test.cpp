// Quick snapshots: the files' layout, the round trip, the banked window,
// missing and short files, read-only files, and a save that fails.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "machine/bank.hpp"
#include "machine/machine_fixture.hpp"
#include "services/state/snapshot.hpp"

namespace snapshot_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison with the bytes expected.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stops at ADDRESS_SPACE, so the guard byte at mem[ADDRESS_SPACE] is not part of what the tests
// compare.
Bytes memory_image() { return Bytes(mem, mem + ADDRESS_SPACE); }

// The memory file cannot be written whole when no file may grow beyond 4 KB.
void save_with_files_of_at_most_4_kb(const std::string& base) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error instead, which is the failure snapshot_save has to cope with.
    signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both lowered, and a process without privileges cannot raise the hard
    // one again, so this must run in the child of EXPECT_EXIT and not in the test process.
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    snapshot_save(base);
    // Exits with 0 whatever the save returned: the parent judges by the files. _exit also skips
    // the exit handlers and static destructors copied from the parent.
    _exit(0);
}

// Gives each test a new folder of its own, so a test may count the files in it. base is the path
// without an ending; ram() and reg() add the endings of the two files.
class SnapshotTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // mkdtemp writes the folder's final name over the six X's, so it needs a string it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "torvex-snapshot-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        base = (folder / "rapido").string();
        // The term a >> 8 makes pages differ: a * 7 alone repeats every 256 bytes. Address 0x0000
        // holds 0x00, 0x0100 holds 0x01 and 0x5FFF holds 0x58, so a block put back at the wrong
        // page would be noticed.
        for (uint32_t a = 0; a < 0x6000; ++a) mem[a] = static_cast<uint8_t>(a * 7 + (a >> 8));
    }

    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so the base class's
        // TearDown still runs.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        MachineTest::TearDown();
    }

    fs::path ram() const { return base + ".ram"; }
    fs::path reg() const { return base + ".reg"; }

    fs::path folder;
    std::string base;
};

TEST_F(SnapshotTest, RegisterFileHoldsPcXAndYLowByteFirstAndZerosElsewhere) {
    cpu.pc.v = 0x8123;
    cpu.x.v = 0x1234;
    cpu.y.v = 0xBEEF;
    snapshot_save(base);
    // PC lies at offset 0, X at 16 and Y at 32, two bytes each. Comparing the whole vector checks
    // the length of 36 and the zeros between them as well.
    Bytes expected(36, 0);
    expected[0] = 0x23, expected[1] = 0x81, expected[16] = 0x34, expected[17] = 0x12, expected[32] = 0xEF,
    expected[33] = 0xBE;
    EXPECT_EQ(read_file(reg()), expected);
    EXPECT_EQ(read_file(ram()), memory_image());
}

TEST_F(SnapshotTest, LoadBringsBackMemoryPcXAndYButNotTheOtherRegisters) {
    cpu.pc.v = 0x8123, cpu.x.v = 0x1111, cpu.y.v = 0x2222;
    const Bytes saved = memory_image();
    snapshot_save(base);
    // One byte near each end of memory is flipped, so a load that stopped early would not pass.
    // XOR with 0xFF changes a byte whatever it held.
    mem[0x0100] ^= 0xFF;
    mem[0xFFF0] ^= 0xFF;
    cpu.pc.v = 0x9000, cpu.x.v = 0x3333, cpu.y.v = 0x4444;
    // Set after the save, to values that differ from one another: a load that touched one of these
    // registers, or mixed two up, would show.
    cpu.a.v = 0x0A, cpu.b.v = 0x0B, cpu.u.v = 0x5555, cpu.s.v = 0x6666, cpu.dp.v = 0x0D, cpu.cc.v = 0xCC;
    EXPECT_TRUE(snapshot_load(base));
    EXPECT_EQ(memory_image(), saved);
    EXPECT_EQ(cpu.pc.v, 0x8123);
    EXPECT_EQ(cpu.x.v, 0x1111);
    EXPECT_EQ(cpu.y.v, 0x2222);
    EXPECT_EQ(cpu.a.v, 0x0A);
    EXPECT_EQ(cpu.b.v, 0x0B);
    EXPECT_EQ(cpu.u.v, 0x5555);
    EXPECT_EQ(cpu.s.v, 0x6666);
    EXPECT_EQ(cpu.dp.v, 0x0D);
    EXPECT_EQ(cpu.cc.v, 0xCC);
}

TEST_F(SnapshotTest, LoadedWindowKeepsItsBankWhileTheBankNumberStaysAsItWas) {
    // A plain assignment to mem does not run the hook, so the lambda calls it by hand after
    // storing the bank number.
    const auto switch_to = [](uint8_t bank) {
        mem[BANK_REGISTER] = bank;
        bank_write_hook(BANK_REGISTER);
    };
    switch_to(5);
    const Bytes bank5(&mem[BANK_WINDOW], &mem[BANK_WINDOW] + BANK_SIZE);
    // The memory file takes in the window as it stands, here with bank 5's bytes, but nothing in
    // it sets current_bank on a load. After the load below the window holds bank 5 while
    // current_bank says 2.
    snapshot_save(base);
    switch_to(2);
    snapshot_load(base);
    EXPECT_TRUE(window_holds(bank5.data()));
    EXPECT_EQ(current_bank, 2u);
    mem[BANK_WINDOW] ^= 0xFF;
    switch_to(2);  // already the current bank: nothing is copied
    EXPECT_NE(mem[BANK_WINDOW], bank5[0]);
    // Bank 5 differs from the current number 2, so this switch does copy, and the copy also undoes
    // the byte flipped above.
    switch_to(5);
    EXPECT_TRUE(window_holds(bank5.data()));
}

TEST_F(SnapshotTest, LoadWithoutFilesChangesNothing) {
    const Bytes before = memory_image();
    cpu.pc.v = 0x4321;
    EXPECT_FALSE(snapshot_load(base)) << "a load without a memory file says it loaded";
    EXPECT_EQ(memory_image(), before);
    EXPECT_EQ(cpu.pc.v, 0x4321);
}

// The result tells of the memory file: it is true although there is no register file, and PC keeps
// its value.
TEST_F(SnapshotTest, LoadWithoutRegisterFileReplacesMemoryOnly) {
    write_file(ram(), Bytes(ADDRESS_SPACE, 0x5A));
    cpu.pc.v = 0x4321;
    EXPECT_TRUE(snapshot_load(base)) << "the memory file was read";
    EXPECT_EQ(memory_image(), Bytes(ADDRESS_SPACE, 0x5A));
    EXPECT_EQ(cpu.pc.v, 0x4321);
}

TEST_F(SnapshotTest, ShortFilesReplaceOnlyWhatTheyHold) {
    const Bytes before = memory_image();
    write_file(ram(), Bytes(100, 0xA5));
    // 17 bytes end in the middle of X, whose low byte is at offset 16. X therefore goes from
    // 0xAB00 to 0xAB99, its high byte kept, and Y at offset 32 is not reached.
    Bytes registers(17, 0);
    registers[0] = 0x34, registers[1] = 0x12, registers[16] = 0x99;  // PC and X's low byte
    write_file(reg(), registers);
    cpu.x.v = 0xAB00;
    cpu.y.v = 0x7777;
    snapshot_load(base);
    // ASSERT stops at the first wrong address and prints it, where EXPECT could report thousands.
    for (uint32_t a = 0; a < ADDRESS_SPACE; ++a) ASSERT_EQ(mem[a], a < 100 ? 0xA5 : before[a]) << a;
    EXPECT_EQ(cpu.pc.v, 0x1234);
    EXPECT_EQ(cpu.x.v, 0xAB99);
    EXPECT_EQ(cpu.y.v, 0x7777);
}

// As another user than root where the test runs as root, since root may
// write any file.
TEST_F(SnapshotTest, ReadOnlySnapshotLoads) {
    snapshot_save(base);
    const Bytes saved = memory_image();
    // mkdtemp makes a folder for its owner alone. The other user needs read and search permission
    // on it to reach the files.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const fs::path& p : {ram(), reg()}) fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    mem[0x0200] ^= 0xFF;
    // The change of user and the load happen in a child process, so the parent keeps its rights
    // for the clean-up. The child exits with 2 if it cannot change user, 1 if memory differs from
    // the saved image, and 0 if it matches.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
            snapshot_load(base);
            _exit(memory_image() == saved ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// As another user than root where the test runs as root, since root may
// write any file: files the user may not write stay as they are.
TEST_F(SnapshotTest, SaveOverReadOnlySnapshotFilesLeavesThem) {
    snapshot_save(base);
    const Bytes old_ram = read_file(ram()), old_reg = read_file(reg());
    // Anyone may now create, rename and delete in the folder, so a save could replace the files by
    // renaming new ones over them. It is the files' own permissions that must hold it back.
    fs::permissions(folder, fs::perms::all);
    for (const fs::path& p : {ram(), reg()}) fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Memory and PC both change, so a save that went through would alter both files.
    mem[0x0200] ^= 0xFF;
    cpu.pc.v = 0x4242;
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
            snapshot_save(base);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(ram()), old_ram);
    EXPECT_EQ(read_file(reg()), old_reg);
    for (const fs::path& p : {ram(), reg()}) EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Two regular files are the snapshot's own; a third would be a temporary one left by the save.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

// The guard byte past the address space is the interpreter's, never the file's.
TEST_F(SnapshotTest, LongMemoryFileLeavesTheGuardByteAlone) {
    mem[ADDRESS_SPACE] = 0x5A;
    // The file is 100 bytes longer than the address space. Its byte at ADDRESS_SPACE - 1 must
    // arrive, and the next one must not overwrite the 0x5A in the guard byte.
    write_file(ram(), Bytes(ADDRESS_SPACE + 100, 0xC3));
    snapshot_load(base);
    EXPECT_EQ(mem[ADDRESS_SPACE - 1], 0xC3);
    EXPECT_EQ(mem[ADDRESS_SPACE], 0x5A);
}

TEST_F(SnapshotTest, FailedSaveLeavesThePreviousFilesWhole) {
    cpu.pc.v = 0x8123;
    snapshot_save(base);
    const Bytes old_ram = read_file(ram()), old_reg = read_file(reg());
    mem[0x0300] ^= 0xFF;
    cpu.pc.v = 0x9999;
    // The 36 bytes of registers would fit under the limit, the memory would not. Both old files
    // must stay all the same, or new registers would stand beside old memory.
    EXPECT_EXIT(save_with_files_of_at_most_4_kb(base), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(ram()), old_ram);
    EXPECT_EQ(read_file(reg()), old_reg);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);  // no temporary file left behind
}

// A folder in the place of the register file, and then of the memory file too.
TEST_F(SnapshotTest, SaveSaysWhetherBothFilesWereWritten) {
    EXPECT_TRUE(snapshot_save(base));
    // In the first turn the memory file can still be written, so the false result is due to the
    // register file alone.
    for (const fs::path& p : {reg(), ram()}) {
        fs::remove(p);
        fs::create_directory(p);
        EXPECT_FALSE(snapshot_save(base)) << p;
    }
}

TEST_F(SnapshotTest, SavedFilesGetThePermissionsOfAPlainCreate) {
    // The mask is set so that the result does not depend on who runs the test: 0666 without 022 is
    // 0644. A temporary file from mkstemp would have 0600 and keep it through a rename.
    const mode_t previous = umask(022);
    snapshot_save(base);
    // The mask belongs to the whole process, so it is put back before an ASSERT can leave the
    // test.
    umask(previous);
    struct stat info;
    ASSERT_EQ(stat(ram().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(reg().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(SnapshotTest, FifoOrFolderInPlaceOfAFileCountsAsMissingAndDoesNotBlock) {
    snapshot_save(base);
    const Bytes before = memory_image();
    cpu.pc.v = 0x4321;
    fs::remove(reg());
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo(reg().c_str(), 0644), 0);
    snapshot_load(base);  // the memory file is read, the FIFO is not waited on
    EXPECT_EQ(cpu.pc.v, 0x4321);
    fs::remove(ram());
    fs::create_directory(ram());
    // Memory now differs from the image last loaded, so the check that it still differs shows the
    // second load put nothing back.
    mem[0x0100] ^= 0xFF;
    EXPECT_FALSE(snapshot_load(base)) << "a folder was read as the memory file";
    EXPECT_NE(memory_image(), before);
    EXPECT_EQ(cpu.pc.v, 0x4321);
}

TEST_F(SnapshotTest, SaveIntoAMissingFolderWritesNothing) {
    snapshot_save((folder / "missing" / "rapido").string());
    // The save must not create the missing folder, nor leave a temporary file in the one above it.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace snapshot_test
