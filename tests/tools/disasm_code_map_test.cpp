// torvex-dis with the board test's code/data map, made by the runner over a
// few hundred passes, and its symbols: the filler between the routines is
// data, never an instruction, the labels stand where the routines start, and
// the listing assembles back to the bytes of the fixed area.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_program.hpp"

namespace disasm_code_map_test {
namespace {

namespace fs = std::filesystem;

std::string contents_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class BoardTestListing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torvex-dis-map-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }

    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// The lines of bytes (of instructions or data) of a listing.
long byte_lines(const std::string& listing) {
    long count = 0;
    for (std::size_t at = listing.find("; "); at != std::string::npos; at = listing.find("; ", at + 1)) ++count;
    return count;
}

TEST_F(BoardTestListing, HasNoInstructionInTheFillerAndAssemblesToTheProgram) {
    const std::string map = (folder / "board.cdl").string();
    const std::string rom_dir = TORVEX_BOARDTEST_ROM_DIR;
    const ProgramResult run =
        run_program(std::string(TORVEX_HEADLESS) + " -dir '" + rom_dir + "' --frames 300 --cdl '" + map +
                    "' --dump-ram '" + (folder / "memory.bin").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string dis = "(" + std::string(TORVEX_DIS) + " -dir '" + rom_dir + "' --cdl '" + map + "' --symbols '" +
                            TORVEX_BOARDTEST_SYMBOLS + "' 8000 ";
    // As many lines as reach $FFFF, counted in a listing that goes on past it.
    const ProgramResult round = run_program(dis + "100000 2>/dev/null)");
    ASSERT_EQ(round.status, 0);
    const long lines = byte_lines(round.output.substr(0, round.output.find("    ORG   $0000\n")));
    const ProgramResult listed = run_program(dis + std::to_string(lines) + " 2>/dev/null)");
    ASSERT_EQ(listed.status, 0);
    const std::string& listing = listed.output;
    // Filler as instructions is STU $FFFF, over and over.
    EXPECT_EQ(listing.find("STU"), std::string::npos);
    EXPECT_NE(listing.find("\n    FCB   $FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF ;"), std::string::npos);
    EXPECT_NE(listing.find("\nIDLE\n    BRA   IDLE        ; 8126: 20 FE\n"), std::string::npos);
    std::ofstream(folder / "listing.asm") << listing;
    const ProgramResult assembled =
        run_program(std::string(TORVEX_ASM) + " --origin 8000 --size 32768 -o '" + (folder / "again.bin").string() +
                    "' '" + (folder / "listing.asm").string() + "'");
    ASSERT_EQ(assembled.status, 0) << assembled.output;
    // The fixed area as the machine maps it (the ROM set's checksum included).
    EXPECT_TRUE(contents_of(folder / "again.bin") == contents_of(folder / "memory.bin").substr(0x8000));
}

}  // namespace
}  // namespace disasm_code_map_test
