// The torvex-asm program: its options, its output files and its failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.hpp"

namespace asm6809_test {
namespace {

class AsmCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("torvex-asm-test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    std::string read(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ProgramResult run(const std::string& arguments) const {
        return run_program(std::string(TORVEX_ASM) + " " + arguments);
    }

    std::filesystem::path dir_;
};

TEST_F(AsmCommandLine, WritesTheWindowAndTheSymbols) {
    write("prog.asm", "\tORG $8000\nstart\tLDA #1\n\tBRA start\nvar\tEQU $0100\n");
    const ProgramResult r = run("--symbols " + path("prog.sym") + " --origin 0x7FFE --size '$8' --fill 0 -o " +
                                path("prog.bin") + " " + path("prog.asm"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(read("prog.bin"), std::string("\x00\x00\x86\x01\x20\xFC\x00\x00", 8));
    EXPECT_EQ(read("prog.sym"), "start $8000\nvar $0100\n");
}

TEST_F(AsmCommandLine, DefaultsToTheAssembledRangeFilledWithFF) {
    write("prog.asm", "\tORG $10\n\tFCB 1\n\tRMB 2\n\tFCB 2\n");
    const ProgramResult r = run("-o " + path("prog.bin") + " " + path("prog.asm"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read("prog.bin"), std::string("\x01\xFF\xFF\x02", 4));
}

TEST_F(AsmCommandLine, ErrorsGoToStderrAndNothingIsWritten) {
    write("bad.asm", "\tNOP\n\tLDA nowhere\n\tSWI\n");
    const ProgramResult r = run("--symbols " + path("bad.sym") + " -o " + path("bad.bin") + " " + path("bad.asm"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, path("bad.asm") + ":2: error: undefined label 'nowhere'\n" + path("bad.asm") +
                            ":3: error: unimplemented form: SWI (the interpreter stops on it; --allow-unimplemented "
                            "assembles it)\n");
    EXPECT_FALSE(std::filesystem::exists(path("bad.bin")));
    EXPECT_FALSE(std::filesystem::exists(path("bad.sym")));
}

TEST_F(AsmCommandLine, AllowUnimplementedAssemblesThePublishedEncoding) {
    write("swi.asm", "\tSWI\n\tSWI2\n\tLDA [$1234]\n");
    const ProgramResult r = run("--allow-unimplemented -o " + path("swi.bin") + " " + path("swi.asm"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read("swi.bin"), std::string("\x3F\x10\x3F\xA6\x9F\x12\x34", 7));
}

TEST_F(AsmCommandLine, CodeOutsideTheWindowIsAnError) {
    write("wide.asm", "\tORG $100\n\tFCB 1,2,3\n");
    const ProgramResult r = run("--origin 256 --size 2 -o " + path("wide.bin") + " " + path("wide.asm"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, path("wide.asm") + ":2: error: code at $0102 lies outside the output window $0100-$0101\n");
    EXPECT_FALSE(std::filesystem::exists(path("wide.bin")));
}

TEST_F(AsmCommandLine, AFolderIsNoSourceFile) {
    write("inc.asm", "\tNOP\n\tINCLUDE \"" + dir_.string() + "\"\n");
    const ProgramResult as_source = run("-o " + path("x.bin") + " " + dir_.string());
    EXPECT_EQ(as_source.status, 1);
    EXPECT_EQ(as_source.output, dir_.string() + ": error: cannot read the source file\n");
    const ProgramResult as_include = run("-o " + path("x.bin") + " " + path("inc.asm"));
    EXPECT_EQ(as_include.status, 1);
    EXPECT_NE(as_include.output.find(path("inc.asm") + ":2: error: cannot read the included file"), std::string::npos)
        << as_include.output;
    EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
}

TEST_F(AsmCommandLine, AFileIsTheSameFileUnderEveryNameOfIt) {
    write("main.asm", "\tNOP\n\tINCLUDE \"./main.asm\"\n\tINCLUDE \"alias.asm\"\n\tINCLUDE \"sub/../main.asm\"\n");
    std::filesystem::create_directories(dir_ / "sub");
    std::filesystem::create_symlink("main.asm", dir_ / "alias.asm");
    const ProgramResult r = run("-o " + path("x.bin") + " " + path("main.asm"));
    EXPECT_EQ(r.status, 1);
    const std::string where = path("main.asm") + ":";
    EXPECT_EQ(r.output, where + "2: error: INCLUDE cycle: '" + dir_.generic_string() + "/./main.asm' is already being assembled\n" +
                            where + "3: error: INCLUDE cycle: '" + dir_.generic_string() + "/alias.asm' is already being assembled\n" +
                            where + "4: error: INCLUDE cycle: '" + dir_.generic_string() +
                            "/sub/../main.asm' is already being assembled\n");
    EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
}

TEST_F(AsmCommandLine, StopsAfterFiftyErrors) {
    std::string source;
    for (int i = 0; i < 5000; ++i) source += "\tBOGUS\n";
    write("many.asm", source);
    const ProgramResult r = run("-o " + path("x.bin") + " " + path("many.asm"));
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.output);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);) printed.push_back(line);
    ASSERT_EQ(printed.size(), 51u) << r.output.substr(0, 2000);
    EXPECT_EQ(printed[49], path("many.asm") + ":50: error: unknown mnemonic 'BOGUS'");
    EXPECT_EQ(printed[50], path("many.asm") + ":51: error: too many errors");
    EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
}

TEST_F(AsmCommandLine, BadCommandLinesShowTheUsage) {
    write("ok.asm", "\tNOP\n");
    const std::vector<std::string> lines = {
        path("ok.asm"),                                      // no output
        "-o " + path("x.bin"),                               // no source
        "--size 0x20000 -o " + path("x.bin") + " " + path("ok.asm"),
        "--fill 256 -o " + path("x.bin") + " " + path("ok.asm"),
        "--origin zz -o " + path("x.bin") + " " + path("ok.asm"),
        "--bogus -o " + path("x.bin") + " " + path("ok.asm"),
        "--origin '$FF00' --size '$200' -o " + path("x.bin") + " " + path("ok.asm"),
    };
    for (const std::string& arguments : lines) {
        SCOPED_TRACE(arguments);
        const ProgramResult r = run(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("usage: torvex-asm"), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
    }
}

}  // namespace
}  // namespace asm6809_test
