// The code/data map marks what each instruction fetches, reads and writes as
// the interpreter runs it: an instruction of each addressing form, its marks
// checked against its bytes and against the accesses the debugger works out
// for it. Its files merge with what is there, and a file that is no map is
// refused and left alone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "cpu/cpu_fixture.hpp"
#include "cpu/dispatch.hpp"
#include "machine/frame_loop.hpp"
#include "services/debugger/accesses.hpp"
#include "services/trace/code_map.hpp"

namespace code_map_test {
namespace {

using namespace torvex;
using Addresses = std::set<uint32_t>;

// Apart from the addresses the cases read and write, so an instruction's own bytes never carry
// data marks too.
constexpr uint16_t START = 0x4000;

struct MapCase {
    const char* name;
    Bytes code;
    // Bytes placed at $2010 (a pointer) and $3100 (the top of the stack).
    Bytes at_2010;
    Bytes at_3100;
    // Leading bytes of the code that count as opcode; the rest are operand. It is 2 where a prefix
    // comes first: LDY #$1234 marks $4000-$4001 as opcode and $4002-$4003 as operand.
    int opcode_bytes;
    // Data reads alone: a fetched operand is not listed, so LDX #$1234 has none. A pointer
    // followed to the operand does count: LDA [$10,X] reads $2010 and $2011, then $6000.
    Addresses reads;
    Addresses writes;
};

// X $2000, Y $2100, U $3000, S $3100, DP $10.
const MapCase CASES[] = {
    {"InherentMarksItsOpcodeOnly", {0x4C}, {}, {}, 1, {}, {}},                                  // INCA
    {"ImmediateMarksItsOperand", {0x8E, 0x12, 0x34}, {}, {}, 1, {}, {}},                        // LDX #$1234
    {"DirectMarksTheByteItReads", {0x96, 0x20}, {}, {}, 1, {0x1020}, {}},                       // LDA <$20
    {"DirectReadModifyWriteMarksBoth", {0x0C, 0x20}, {}, {}, 1, {0x1020}, {0x1020}},            // INC <$20
    {"ExtendedStoreMarksTheWordWritten", {0xFD, 0x23, 0x45}, {}, {}, 1, {}, {0x2345, 0x2346}},  // STD $2345
    {"IndexedFiveBitOffsetMarksItsPostbyte", {0xE6, 0x04}, {}, {}, 1, {0x2004}, {}},            // LDB 4,X
    {"IndexedWordOffsetMarksItsOffset", {0xA7, 0xA9, 0x01, 0x00}, {}, {}, 1, {}, {0x2200}},     // STA $0100,Y
    // LDA [$10,X]
    {"IndirectMarksThePointerAndTheOperand", {0xA6, 0x98, 0x10}, {0x60, 0x00}, {}, 1, {0x2010, 0x2011, 0x6000}, {}},
    {"RelativeMarksItsOffset", {0x20, 0x02}, {}, {}, 1, {}, {}},                               // BRA *+4
    {"PrefixedMarksBothOpcodeBytes", {0x10, 0x8E, 0x12, 0x34}, {}, {}, 2, {}, {}},             // LDY #$1234
    {"PrefixedExtendedStore", {0x10, 0xFF, 0x24, 0x00}, {}, {}, 2, {}, {0x2400, 0x2401}},      // STS $2400
    {"PushMarksTheStackWritten", {0x34, 0x06}, {}, {}, 1, {}, {0x30FE, 0x30FF}},               // PSHS A,B
    {"CallMarksTheReturnAddressPushed", {0xBD, 0x50, 0x00}, {}, {}, 1, {}, {0x30FE, 0x30FF}},  // JSR $5000
    {"ReturnMarksTheAddressPulled", {0x39}, {}, {0x12, 0x34}, 1, {0x3100, 0x3101}, {}},        // RTS
};

// The bytes of the accesses of KIND.
Addresses predicted(const debugger::Accesses& accesses, debugger::AccessKind kind) {
    Addresses found;
    for (std::size_t i = 0; i < accesses.count; ++i) {
        const debugger::Access& a = accesses.list[i];
        if (a.kind != kind) continue;
        // The map marks single bytes, so an access is spread over its addresses: start $2345 and
        // length 2 give $2345 and $2346.
        for (uint32_t at = a.start; at < a.start + a.length; ++at) found.insert(at);
    }
    return found;
}

Addresses marked(uint8_t bit) {
    Addresses found;
    for (uint32_t at = 0; at < trace::CODE_MAP_SIZE; ++at) {
        // One bit in common is enough, so a mask of several bits gathers the addresses holding any
        // of them.
        if ((trace::code_map()[at] & bit) != 0) found.insert(at);
    }
    return found;
}

// A COUNT of 0 gives the empty set, which is what INCA needs for its operand.
Addresses span(uint32_t from, uint32_t count) {
    Addresses found;
    for (uint32_t at = from; at < from + count; ++at) found.insert(at);
    return found;
}

class CodeMapTest : public CpuTableTest<MapCase> {
protected:
    void SetUp() override {
        CpuTableTest<MapCase>::SetUp();
        // The map lives outside the fixture, so marks of an earlier test would otherwise be
        // counted in this one.
        trace::reset_code_map();
        // The addresses in CASES follow from these values and must change with them: DP $10 makes
        // LDA <$20 read $1020, and S $3100 makes PSHS A,B write $30FF and $30FE.
        set_registers({.dp = 0x10, .cc = CC_I, .x = 0x2000, .y = 0x2100, .u = 0x3000, .s = 0x3100});
    }

    // A started map has its own routines in op_table; stopping it here puts the real ones back for
    // the next test, even when an assertion ended this one early.
    void TearDown() override { trace::stop_code_map(); }
};

TEST_P(CodeMapTest, AnInstructionMarksItsBytesAndTheMemoryItReaches) {
    const MapCase& c = GetParam();
    place(0x2010, c.at_2010);
    place(0x3100, c.at_3100);
    place(START, c.code);
    // Worked out before the run, from the registers the instruction starts with: afterwards PSHS
    // A,B would have left S at $30FE and the prediction would be for other addresses.
    const debugger::Accesses accesses = debugger::accesses_of(START);
    trace::start_code_map();
    run(START, c.code);
    EXPECT_EQ(marked(trace::MAP_OPCODE), span(START, c.opcode_bytes));
    EXPECT_EQ(marked(trace::MAP_OPERAND), span(START + c.opcode_bytes, c.code.size() - c.opcode_bytes));
    // The marks are held against the table and then against the debugger. The sets must be equal,
    // so a mark too many fails as well as one too few.
    EXPECT_EQ(marked(trace::MAP_READ), c.reads);
    EXPECT_EQ(marked(trace::MAP_WRITTEN), c.writes);
    EXPECT_EQ(marked(trace::MAP_READ), predicted(accesses, debugger::AccessKind::Read));
    EXPECT_EQ(marked(trace::MAP_WRITTEN), predicted(accesses, debugger::AccessKind::Write));
}

INSTANTIATE_TEST_SUITE_P(Forms, CodeMapTest, ::testing::ValuesIn(CASES), CaseName());

class CodeMapRun : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        trace::reset_code_map();
    }

    // Also reached when the test has stopped the map itself or never started it, so a stop with no
    // map running must do no harm.
    void TearDown() override { trace::stop_code_map(); }
};

TEST_F(CodeMapRun, InstructionsRunAfterTheMapStopsAreNotMarkedAndTheRealRoutinesAreBack) {
    const OpTable real = op_table;
    trace::start_code_map();
    EXPECT_FALSE(op_table == real);
    run(START, {0x4C});
    trace::stop_code_map();
    EXPECT_TRUE(op_table == real);
    // Run at the next address, since a stray mark at START would be hidden by the one already
    // there.
    run(START + 1, {0x5C});
    EXPECT_EQ(marked(trace::MAP_OPCODE), Addresses{START});
}

void draw_nothing() {}
void show_nothing(const char*) {}
bool poll_nothing() { return true; }

TEST_F(CodeMapRun, TheInterruptEntryOfAPassMarksTheTwelveBytesItPushes) {
    // BRA * at $8124; the IRQ's routine at $8130 is RTI.
    place(0x8124, {0x20, 0xFE});
    place(0x8130, {0x3B});
    // The 6809 takes the address of its IRQ routine from $FFF8-$FFF9, high byte first.
    place(0xFFF8, {0x81, 0x30});
    set_registers({.s = 0x3100, .pc = 0x8124});
    trace::start_code_map();
    const FrameLoopIo io{draw_nothing, show_nothing, poll_nothing};
    // RTI pulls the twelve bytes again and brings S back to $3100, so an entry in the second pass
    // writes to the same addresses.
    for (int pass = 0; pass < 2; ++pass) frame_pass(io);
    EXPECT_EQ(marked(trace::MAP_WRITTEN), span(0x3100 - 12, 12));
}

// mkstemp fills in the X's in place and creates the file, so the path returned names an empty file
// that exists.
std::string temporary_path() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-map-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    close(descriptor);
    return pattern;
}

std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CodeMapFile : public CodeMapRun {
protected:
    void SetUp() override {
        CodeMapRun::SetUp();
        path = temporary_path();
    }

    void TearDown() override {
        CodeMapRun::TearDown();
        std::filesystem::remove(path);
    }

    // The stream is a temporary: it closes at the end of the statement, so the bytes are in the
    // file before the test goes on.
    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // A map file with BITS at ADDRESS.
    static std::string map_with(uint16_t address, uint8_t bits) {
        // A map file is the bare map, one byte of mark bits per address, with no header.
        std::string bytes(trace::CODE_MAP_SIZE, '\0');
        bytes[address] = static_cast<char>(bits);
        return bytes;
    }

    std::string path;
};

// Both marks are at START, so the saved byte must hold the two bits together; a save that
// overwrote the file would lose MAP_WRITTEN.
TEST_F(CodeMapFile, SavingMergesWithTheMapAlreadyInTheFile) {
    write(map_with(START, trace::MAP_WRITTEN));
    trace::start_code_map();
    run(START, {0x4C});
    ASSERT_EQ(trace::save_code_map(path), trace::MapFile::Done);
    EXPECT_EQ(contents_of(path), map_with(START, trace::MAP_WRITTEN | trace::MAP_OPCODE));
}

// The fixture has already created the file, so it is removed first. A missing file counts as an
// empty map, not as a failure.
TEST_F(CodeMapFile, SavingWhereNoFileIsWritesTheMapAlone) {
    std::filesystem::remove(path);
    trace::start_code_map();
    run(START, {0x4C});
    ASSERT_EQ(trace::save_code_map(path), trace::MapFile::Done);
    EXPECT_EQ(contents_of(path), map_with(START, trace::MAP_OPCODE));
}

// INCA reads no memory, so the MAP_READ mark can only come from the file, while the opcode mark
// shows that loading kept what was there.
TEST_F(CodeMapFile, LoadingAddsTheFilesMapToWhatTheMapHolds) {
    write(map_with(0x1234, trace::MAP_READ));
    trace::start_code_map();
    run(START, {0x4C});
    ASSERT_EQ(trace::load_code_map(path), trace::MapFile::Done);
    EXPECT_EQ(marked(trace::MAP_READ), Addresses{0x1234});
    EXPECT_EQ(marked(trace::MAP_OPCODE), Addresses{START});
}

// An empty file is refused too, unlike a missing one. The filler is not zero, so a load that took
// in part of the file before refusing it would leave marks for the last check to find.
TEST_F(CodeMapFile, AFileOfAnotherSizeIsNoMapAndIsLeftAsItIs) {
    for (const std::size_t size : {std::size_t{0}, trace::CODE_MAP_SIZE - 1, trace::CODE_MAP_SIZE + 1}) {
        const std::string bytes(size, '\x55');
        write(bytes);
        EXPECT_EQ(trace::load_code_map(path), trace::MapFile::NotAMap) << size;
        EXPECT_EQ(trace::save_code_map(path), trace::MapFile::NotAMap) << size;
        EXPECT_EQ(contents_of(path), bytes) << size;
    }
    EXPECT_EQ(marked(0xFF), Addresses{});
}

// Saving reports Unreadable as well, since it has to read what is at the path before merging; a
// folder is not taken for a missing file.
TEST_F(CodeMapFile, AFolderCannotBeReadNorWritten) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(trace::load_code_map(folder), trace::MapFile::Unreadable);
    EXPECT_EQ(trace::save_code_map(folder), trace::MapFile::Unreadable);
}

}  // namespace
}  // namespace code_map_test
