// The console's commands over memory, one line at a time on a machine that
// does not run: what each prints, and that a refused one changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/cpu.hpp"
#include "cpu/state.hpp"
#include "services/debugger/commands.hpp"
#include "services/debugger/memory_display.hpp"
#include "services/debugger/memory_search.hpp"
#include "support/case_names.hpp"

namespace debugger_memory_commands_test {
namespace {

using namespace torvex;
using test_support::PrintTo;

// Runs one console line and returns what it printed. run_command writes to a FILE, so a memory
// stream stands in for the console and collects the output in a buffer on the heap.
std::string printed_by(const std::string& line) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    debugger::run_command(line, out);
    // The stream sets buffer and size only when flushed or closed, so closing has to come before
    // they are read.
    std::fclose(out);
    // Built from the size, so a zero byte in the output would not cut the string short.
    std::string printed(buffer, size);
    // The memory stream allocates the buffer but leaves it to the caller to free, after the copy
    // is taken.
    std::free(buffer);
    return printed;
}

struct MemoryCommandCase {
    const char* name;
    std::vector<std::string> before;  // run first, what they print not looked at
    std::string line;
    std::string printed;
};

// Memory holds 00 01 ... 0F from $0100, zeros elsewhere.
class MemoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cpu_init();
        // mem is a global array, so bytes written by an earlier test would otherwise change what
        // searches and dumps find.
        std::memset(mem, 0, sizeof mem);
        for (int i = 0; i < 16; ++i) mem[0x100 + i] = static_cast<uint8_t>(i);
    }
    // The search and the list of displays outlive a single command, as the cases with earlier
    // lines rely on. Without the resets they would outlive the test too: a search left over would
    // let "search next" run where it must be refused, and a new display would no longer be number
    // 1.
    void TearDown() override {
        debugger::reset_search();
        debugger::reset_memory_display();
    }
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MemoryCommand : public MemoryFixture, public ::testing::WithParamInterface<MemoryCommandCase> {};

TEST_P(MemoryCommand, PrintsItsAnswer) {
    // The earlier lines run on the same machine and search as the tested one. A failure among them
    // shows only through the answer that follows.
    for (const std::string& line : GetParam().before) printed_by(line);
    EXPECT_EQ(printed_by(GetParam().line), GetParam().printed);
}

// Plain numbers are hexadecimal, so 100,10 is 16 bytes. They hold 15 words, the last starting at
// $010E. Poking $010E changes the two words that contain it, at $010D and $010E, and both count as
// increased. >=#14 leaves the bytes 0E and 0F. The list stops at 20 of 64 candidates, hence 44
// more. Filling five bytes with AA,BB ends on AA at $0106, and $0107 keeps its 07. From $FFF0
// there is room for 16 bytes, so #17 is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, MemoryCommand,
    ::testing::Values(
        MemoryCommandCase{"SearchOfTheWholeMemoryTakesEveryByte", {}, "search start",
                          "search: 65536 candidates of 8 bits in $0000-$FFFF\n"},
        MemoryCommandCase{"SearchOfWordsTakesThoseWholeInTheRange", {}, "search start 100,10 16",
                          "search: 15 candidates of 16 bits in $0100-$010F\n"},
        MemoryCommandCase{"SearchWidthAloneTakesTheWholeMemory", {}, "search start 16",
                          "search: 65535 candidates of 16 bits in $0000-$FFFF\n"},
        MemoryCommandCase{"SearchNarrowsToTheValue", {"search start 100,10"}, "search next == 3", "search: 1 left\n"},
        MemoryCommandCase{"SearchOperatorMayTouchTheValue", {"search start 100,10"}, "search next >=#14",
                          "search: 2 left\n"},
        MemoryCommandCase{"SearchListShowsTheValuesBeforeAndNow",
                          {"search start 100,10 16", "poke 10E,FF", "search next increased"}, "search list",
                          "  $010D  0D0E -> 0DFF\n  $010E  0E0F -> FF0F\n"},
        MemoryCommandCase{"SearchListIsCappedWithACount", {"search start 100,40"}, "search list",
                          "  $0100  00 -> 00\n  $0101  01 -> 01\n  $0102  02 -> 02\n  $0103  03 -> 03\n"
                          "  $0104  04 -> 04\n  $0105  05 -> 05\n  $0106  06 -> 06\n  $0107  07 -> 07\n"
                          "  $0108  08 -> 08\n  $0109  09 -> 09\n  $010A  0A -> 0A\n  $010B  0B -> 0B\n"
                          "  $010C  0C -> 0C\n  $010D  0D -> 0D\n  $010E  0E -> 0E\n  $010F  0F -> 0F\n"
                          "  $0110  00 -> 00\n  $0111  00 -> 00\n  $0112  00 -> 00\n  $0113  00 -> 00\n"
                          "  ... and 44 more\n"},
        MemoryCommandCase{"SearchWithNoneLeftSaysSo", {"search start 100,10", "search next > FF"}, "search list",
                          "search: 0 left\n"},
        MemoryCommandCase{"SearchUndoGoesBack", {"search start 100,10", "search next == 3"}, "search undo",
                          "search: 16 left, as before the last narrowing\n"},
        MemoryCommandCase{"SearchUndoWithNothingToUndoSaysSo", {"search start 100,10"}, "search undo",
                          "error: no narrowing of the search to undo\n"},
        MemoryCommandCase{"SearchNextBeforeAStartIsRefused", {}, "search next changed",
                          "error: no search: search start takes its first snapshot\n"},
        MemoryCommandCase{"SearchTestMustBeKnown", {"search start"}, "search next = 3",
                          "error: the test is == != < > <= >= VALUE, or changed, unchanged, increased or decreased\n"},
        MemoryCommandCase{"SearchComparisonWantsItsValue", {"search start"}, "search next <",
                          "error: < compares with a value, which is missing\n"},
        MemoryCommandCase{"SearchChangeTakesNoValue", {"search start"}, "search next changed 3",
                          "error: changed compares with the snapshot before and takes no value\n"},
        MemoryCommandCase{"SearchWidthIsEightOrSixteen", {}, "search start 32",
                          "error: the search is of 8 or 16 bits\n"},
        MemoryCommandCase{"SearchRangeMustStopAtTheTop", {}, "search start FFFF,2",
                          "error: $FFFF,2 runs past $FFFF (at most 1 from there)\n"},
        MemoryCommandCase{"SearchRangeMustStartInMemory", {}, "search start 10000,1", "error: the address $10000 (\"10000\") is past $FFFF\n"},
        MemoryCommandCase{"SearchRangeWantsItsLength", {}, "search start 100 16",
                          "error: usage: search start [ADDR,LEN] [8|16]\n"},
        MemoryCommandCase{"FillRepeatsItsBytes", {"fill 102,5,AA,BB"}, "m 100,8",
                          "  0100  00 01 AA BB AA BB AA 07                          ........\n"},
        MemoryCommandCase{"FillPastTheTopIsRefused", {}, "fill FFF0,#17,0",
                          "error: $FFF0,17 runs past $FFFF (at most 16 from there)\n"},
        MemoryCommandCase{"DisplayIsShownAsItIsSet", {}, "display 2+3", "1: 2+3 = $0005 (#5)\n"},
        MemoryCommandCase{"DisplayDumpIsShownAsItIsSet", {}, "display dump 100,2",
                          "1: dump 100,#2\n  0100  00 01                                            ..\n"},
        MemoryCommandCase{"DisplaysAreListed", {"display A", "display dump 100,2"}, "display",
                          "1: A\n2: dump 100,#2\n"},
        MemoryCommandCase{"DisplayThatCannotBeEvaluatedIsNotSet", {"display nowhere"}, "display", "no displays\n"},
        MemoryCommandCase{"DisplayDumpWantsItsLength", {}, "display dump 100",
                          "error: usage: display dump ADDR,LEN\n"},
        MemoryCommandCase{"DisplayDumpPastTheTopIsRefused", {}, "display dump FFFF,2",
                          "error: $FFFF,2 runs past $FFFF (at most 1 from there)\n"},
        MemoryCommandCase{"DumpMarksNothingBeforeTheFirstStop", {"poke 100,AA"}, "m 100,2",
                          "  0100  AA 01                                            ..\n"},
        MemoryCommandCase{"SearchOfAnUnknownKindIsRefused", {}, "search frob",
                          "error: usage: search start [ADDR,LEN] [8|16] | next TEST [VALUE] | list | undo\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the line reads or writes: FILE in the line and what it prints is its
// path.
struct FileCase {
    const char* name;
    // Optional, so that a file with no bytes in it can be told from no file at all.
    std::optional<std::string> existing;  // the file's bytes before the line; none: no file
    std::string line;
    std::string printed;
    uint16_t address;
    // Its length decides how many bytes are compared. The load cases that succeed list one more
    // than is loaded, a zero, to show that the write stops where it should.
    std::vector<uint8_t> memory;        // from ADDRESS, afterwards
    std::optional<std::string> after;   // the file's bytes afterwards; none: no file
};

// Gives a test a folder of its own, so the files found in it afterwards can only come from that
// test.
class MemoryFolder : public MemoryFixture {
protected:
    void SetUp() override {
        // Overriding hides the base version, which has to be called by hand or memory would not be
        // set up.
        MemoryFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "torvex-memory-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string and not a literal. It
        // returns a pointer into pattern, which the path copies before pattern goes out of scope.
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        MemoryFixture::TearDown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

class MemoryFileCommand : public MemoryFolder, public ::testing::WithParamInterface<FileCase> {};

// Replaces the placeholder wherever it occurs. The search starts again from the front after each
// replacement, so the path itself must not contain FILE or the loop would not end.
std::string with_path(std::string text, const std::string& path) {
    for (std::size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, path);
    return text;
}

TEST_P(MemoryFileCommand, WritesWholeOrNotAtAll) {
    const FileCase& c = GetParam();
    const std::string path = (folder / "bytes.bin").string();
    // The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed
    // and the file closed before the command opens it.
    if (c.existing) std::ofstream(path, std::ios::binary) << *c.existing;
    // Line and expected answer go through the same replacement, as the folder's name is new on
    // each run.
    EXPECT_EQ(printed_by(with_path(c.line, path)), with_path(c.printed, path));
    // Checked for refused loads as well, where the zeros from SetUp must still be there.
    EXPECT_EQ(std::vector<uint8_t>(mem + c.address, mem + c.address + c.memory.size()), c.memory);
    if (c.after) {
        std::ostringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        EXPECT_EQ(bytes.str(), *c.after);
    }
    EXPECT_EQ(std::filesystem::exists(path), c.after.has_value());
    // Counts what is in the folder: the one file if it should exist, otherwise nothing. A partial
    // or temporary file left beside it would be caught here, even when the file itself is right.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), c.after ? 1 : 0);
}

// A load that does not fit is refused whole: ABC at $FFFE has room for two bytes, and neither is
// written. The same holds when a length asks for more than the file has, 3 of 2. The file from
// SaveReplacesTheFile must hold one zero byte and nothing of the longer old text; it is spelt
// std::string(1, '\0') because a literal would end at the zero and give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Files, MemoryFileCommand,
    ::testing::Values(
        FileCase{"LoadWritesTheWholeFile", "ABC", "load FILE,200", "3 bytes of FILE loaded at $0200\n", 0x200,
                 {0x41, 0x42, 0x43, 0}, "ABC"},
        FileCase{"LoadOfALengthWritesTheFirstBytes", "ABCDEF", "load FILE,200,2", "2 bytes of FILE loaded at $0200\n",
                 0x200, {0x41, 0x42, 0}, "ABCDEF"},
        FileCase{"LoadOfMoreThanTheFileHoldsWritesNothing", "AB", "load FILE,200,3",
                 "error: FILE: holds 2 bytes, not 3\n", 0x200, {0, 0}, "AB"},
        FileCase{"LoadPastTheTopWritesNothing", "ABC", "load FILE,FFFE",
                 "error: FILE: larger than the 2 bytes from $FFFE to $FFFF\n", 0xFFFE, {0, 0}, "ABC"},
        FileCase{"LoadOfAMissingFileSaysSo", std::nullopt, "load FILE,200", "error: FILE cannot be read\n", 0x200,
                 {0}, std::nullopt},
        FileCase{"SaveWritesTheBytes", std::nullopt, "save FILE,102,3", "3 bytes of $0102-$0104 saved in FILE\n",
                 0x102, {2, 3, 4}, std::string("\x02\x03\x04")},
        FileCase{"SaveReplacesTheFile", "old bytes", "save FILE,100,1", "1 bytes of $0100 saved in FILE\n", 0x100,
                 {0}, std::string(1, '\0')},
        FileCase{"SaveIntoAMissingFolderLeavesNothing", std::nullopt, "save FILE/x/y,100,4",
                 "error: FILE/x/y cannot be written\n", 0x100, {0, 1, 2, 3}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A sparse file of gigabytes is refused for its size, read no further than
// a byte past the memory it could go into.
TEST_F(MemoryFolder, LoadOfAFileOfGigabytesIsRefusedWithoutReadingIt) {
    const std::string path = (folder / "huge.bin").string();
    std::ofstream(path, std::ios::binary) << "AB";
    // Extends the file to 4 GiB without writing the bytes between. The count is widened before the
    // shift, since 4 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    EXPECT_EQ(printed_by("load " + path + ",FF00"),
              "error: " + path + ": larger than the 256 bytes from $FF00 to $FFFF\n");
    // The file starts with A, $41, so even one byte loaded before the refusal would show here.
    EXPECT_EQ(mem[0xFF00], 0);
}

}  // namespace
}  // namespace debugger_memory_commands_test
