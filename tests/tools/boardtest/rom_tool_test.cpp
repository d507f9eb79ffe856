// The ROM set tool writes the eighteen files, or none when an input is wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/rom_set.hpp"
#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace boardtest_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

namespace fs = std::filesystem;

// Runs the ROM set tool as a separate process and checks its exit status, its messages and the
// files it leaves. Each test makes a Folder, puts a program and a graphics text in it and points
// --out at a "roms" folder beneath it; the destructor removes everything. Good inputs must give
// status 0 and full files, bad inputs status 1 with no output folder at all, and a wrong command
// line status 2 with the usage. tile_rows supplies the eight rows that make a "tile" header a
// valid drawing.
std::string tile_rows() {
    std::string rows;
    for (int i = 0; i < 8; ++i) rows += "1.2.3.4.\n";
    return rows;
}

// Owns a temporary folder for one test. Copying is deleted because two owners would both remove
// the same folder.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "torvex-boardtest-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() {
        // With an error code remove_all reports a failure there instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path file(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // tool finds the file complete.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return path_ / name;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so compare with expected contents that
// are not empty.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProgramResult run_tool(const std::string& arguments) {
    return run_program(std::string(TORVEX_BOARDTEST_ROMS) + " " + arguments);
}

TEST(RomLayoutToolTest, WritesEighteenFullFilesWithTheProgramOnTop) {
    Folder folder;
    std::string program(32768, '\0');
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 5);
    const fs::path bin = folder.file("program.bin", program);
    const fs::path art = folder.file("art.txt", "tile 7\n" + tile_rows());
    const fs::path out = folder.path() / "roms";
    const ProgramResult r = run_tool("--program " + bin.string() + " --out " + out.string() + " " + art.string());
    // Stops here on failure, because file_size throws when a file is missing.
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : rom_file_names) EXPECT_EQ(fs::file_size(out / name), 65536u) << name;
    // The substring runs to the end of the file, so the comparison covers the length as well:
    // 65536 - 32768 = 32768 bytes.
    EXPECT_EQ(read_bytes(out / "T-2.ROM").substr(0x8000), program);
}

// Under a limit of no bytes for a file, each write fails; the ROM file from
// before stays whole instead of being cut short.
TEST(RomLayoutToolTest, FileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    Folder folder;
    const fs::path bin = folder.file("program.bin", std::string(32768, '\x12'));
    const fs::path art = folder.file("art.txt", "tile 7\n" + tile_rows());
    const fs::path out = folder.path() / "roms";
    fs::create_directory(out);
    std::ofstream(out / "T-1.ROM") << "the old file";
    // Passing the file limit normally kills a process with SIGXFSZ. An ignored signal stays
    // ignored across exec, so the write returns an error that the tool can report. The limit is
    // set in the child shell and does not bind the test itself.
    const ProgramResult r = run_program("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + std::string(TORVEX_BOARDTEST_ROMS) +
                                        " --program " + bin.string() + " --out " + out.string() + " " + art.string() +
                                        "\"");
    EXPECT_EQ(r.status, 1);
    // The whole output is this one line: the tool gives up at the first file it cannot write.
    EXPECT_EQ(r.output, "torvex-boardtest-roms: cannot write " + (out / "T-1.ROM").string() + "\n");
    EXPECT_EQ(read_bytes(out / "T-1.ROM"), "the old file");
}

// One refused run: a program of `program_size` equal bytes and a graphics text, with the status
// and message they must cause.
struct BadInput {
    const char* name;
    std::size_t program_size;
    std::string graphics;
    int status;
    std::string message;  // a line of the tool's output; the folder is written as DIR
};

class RomLayoutToolRefusalTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(RomLayoutToolRefusalTest, WritesNoFile) {
    const BadInput& b = GetParam();
    Folder folder;
    const fs::path bin = folder.file("program.bin", std::string(b.program_size, '\x12'));
    const fs::path art = folder.file("art.txt", b.graphics);
    const fs::path out = folder.path() / "roms";
    const ProgramResult r = run_tool("--program " + bin.string() + " --out " + out.string() + " " + art.string());
    EXPECT_EQ(r.status, b.status);
    std::string message = b.message;
    // A message may name the folder more than once, as the one for a tile drawn twice does.
    for (auto at = message.find("DIR"); at != std::string::npos; at = message.find("DIR", at)) {
        message.replace(at, 3, folder.path().string());
    }
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    // The tool must not even create the output folder before its inputs are accepted.
    EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RomLayoutToolRefusalTest,
    ::testing::Values(BadInput{"ShortProgram", 32767, "tile 7\n" + tile_rows(), 1,
                               "DIR/program.bin: 32767 bytes; the fixed program area 0x8000-0xFFFF needs exactly 32768\n"},
                      BadInput{"FullFileAsProgram", 65536, "tile 7\n" + tile_rows(), 1,
                               "DIR/program.bin: 65536 bytes; the fixed program area 0x8000-0xFFFF needs exactly 32768\n"},
                      BadInput{"GraphicsMistake", 32768, "\ntile 7\n" + tile_rows() + "tile 7\n" + tile_rows(), 1,
                               "DIR/art.txt:11: tile 7 is already written by DIR/art.txt:2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// On Linux a folder can be opened for reading and only the read itself fails, so checking the
// opening would not be enough. The folder stands first for the program, then for the graphics,
// with the other input good each time.
TEST(RomLayoutToolTest, AFolderIsNeitherProgramNorGraphics) {
    Folder folder;
    const fs::path bin = folder.file("program.bin", std::string(32768, '\x12'));
    const fs::path art = folder.file("art.txt", "tile 7\n" + tile_rows());
    const fs::path out = folder.path() / "roms";
    for (const std::string& arguments : {"--program " + folder.path().string() + " --out " + out.string() + " " + art.string(),
                                         "--program " + bin.string() + " --out " + out.string() + " " + folder.path().string()}) {
        const ProgramResult r = run_tool(arguments);
        EXPECT_EQ(r.status, 1) << arguments;
        EXPECT_NE(r.output.find(folder.path().string() + ": cannot be read"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out));
    }
}

// Neither x.bin nor y is created here: the missing argument is noticed before any file is looked
// at.
TEST(RomLayoutToolTest, WithoutGraphicsShowsItsUsage) {
    const ProgramResult r = run_tool("--program x.bin --out y");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "usage: torvex-boardtest-roms --program PROGRAM.bin --out DIR GRAPHICS.txt...\n");
}

}  // namespace
}  // namespace boardtest_test
