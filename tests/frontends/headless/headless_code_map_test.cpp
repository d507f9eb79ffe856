// The headless runner's code/data map: the bytes of every instruction run,
// and the memory they read and wrote, the interrupt entry's pushes included;
// a second run adds to the map the file holds, and a file that is not a map
// or cannot be written ends the run with status 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"

namespace headless_code_map_test {
namespace {

constexpr std::size_t MAP_SIZE = 65536;
constexpr char OPCODE = 0x01, OPERAND = 0x02, READ = 0x04, WRITTEN = 0x08;

std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The map of the idle program's two first passes: the reset's code, the
// loop, and in the second pass the IRQ, whose entry pushes twelve bytes
// below $1000 that its RTI pulls, and whose INC reads and writes $0020.
std::string idle_program_map() {
    std::string map(MAP_SIZE, '\0');
    const std::vector<std::pair<uint32_t, std::string>> runs{
        {0x8000, {OPCODE, OPCODE, OPERAND, OPERAND, OPCODE, OPERAND, OPCODE, OPERAND, OPERAND}},
        {0x8124, {OPCODE, OPERAND, OPCODE, OPERAND}},
        {0x8200, {OPCODE, OPERAND, OPERAND, OPCODE}},
        {0x0020, {READ | WRITTEN}},
        {0x0FF4, std::string(12, READ | WRITTEN)},
    };
    for (const auto& [at, bits] : runs) map.replace(at, bits.size(), bits);
    return map;
}

class HeadlessCodeMap : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        roms.write();
    }

    ProgramResult run(const std::string& options) const {
        return run_program(std::string(TORVEX_HEADLESS) + " -dir '" + roms.dir().string() + "' --frames 2 " + options);
    }

    std::string out(const std::string& name) const { return (roms.dir() / name).string(); }

    void write(const std::string& bytes) const { std::ofstream(out("map.cdl"), std::ios::binary) << bytes; }

    RomFixture roms;
};

TEST_F(HeadlessCodeMap, MarksEachInstructionsBytesAndTheMemoryItReached) {
    const ProgramResult r = run("--cdl '" + out("map.cdl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(contents_of(out("map.cdl")), idle_program_map());
}

TEST_F(HeadlessCodeMap, AddsToTheMapTheFileHolds) {
    std::string earlier(MAP_SIZE, '\0');
    earlier[0x9000] = OPCODE;
    earlier[0x0020] = READ;
    write(earlier);
    const ProgramResult r = run("--cdl '" + out("map.cdl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string merged = idle_program_map();
    merged[0x9000] = OPCODE;
    EXPECT_EQ(contents_of(out("map.cdl")), merged);
}

TEST_F(HeadlessCodeMap, AFileThatIsNoMapIsLeftAsItIsAndTheRunEndsWithStatusThree) {
    write("not a map\n");
    const ProgramResult r = run("--cdl '" + out("map.cdl") + "' --dump-ram '" + out("ram.bin") + "'");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find(out("map.cdl") + ": not a code/data map"), std::string::npos) << r.output;
    EXPECT_EQ(contents_of(out("map.cdl")), "not a map\n");
    EXPECT_TRUE(std::filesystem::exists(out("ram.bin")));
}

TEST_F(HeadlessCodeMap, AMapThatCannotBeWrittenEndsTheRunWithStatusThree) {
    const ProgramResult r = run("--cdl /nonexistent/map.cdl");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("torvex-headless: cannot write /nonexistent/map.cdl\n"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace headless_code_map_test
