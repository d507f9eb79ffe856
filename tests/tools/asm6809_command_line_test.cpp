// The torvex-asm program: its options, its output files and its failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace asm6809_test {
namespace {

using test_support::PrintTo;

// Runs the assembler as a separate process and checks its exit status, its printed text and the
// files it leaves behind. The fixture gives a test a folder of its own; the test writes its
// sources there, calls run or run_in_folder, then reads the outputs back or compares the folder's
// listing. The parameterized suites reuse the same fixture with tables of argument strings and
// expected messages. The helpers build their paths from the folder made in SetUp, so none of them
// works before it.
class AsmCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterized tests have slashes in their names, as in Names/AsmClashingOutputs, which
        // would otherwise turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps the tests of one process apart.
        dir_ = std::filesystem::temp_directory_path() / ("torvex-asm-test-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::create_directories(dir_);
    }
    // Symbolic links are removed themselves and not followed, so the links some tests create need
    // no cleanup of their own.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Every name in the test's folder: what a run left there.
    std::set<std::string> names() const {
        // A set, because the order in which a folder is listed is unspecified. Subfolders count by
        // their own name and are not entered.
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) found.insert(entry.path().filename().string());
        return found;
    }

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the program under test starts. An existing file is replaced.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    // A file that cannot be opened reads as an empty string, so a missing output fails a
    // comparison with expected bytes instead of throwing.
    std::string read(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The arguments are one command string, not a list. Values with a dollar sign must come in
    // single quotes, as '$8', or the shell would expand them.
    ProgramResult run(const std::string& arguments) const {
        return run_program(std::string(TORVEX_ASM) + " " + arguments);
    }

    // The text with every DIR replaced by the test folder's full path.
    std::string in_folder(std::string text) const {
        // The search starts again from the front after each replacement, so it ends only when the
        // folder's own path does not contain DIR.
        for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir_.string());
        return text;
    }

    // Changing into the folder first lets the cases use bare relative names, which the messages
    // then repeat as typed. TORVEX_ASM must still resolve after the cd.
    ProgramResult run_in_folder(const std::string& arguments) const {
        return run_program("cd " + dir_.string() + " && " + TORVEX_ASM + " " + in_folder(arguments));
    }

    std::filesystem::path dir_;
};

// The older outputs are there to show that a successful run replaces them completely, with nothing
// of the longer old text left over.
TEST_F(AsmCommandLine, WritesTheWindowAndTheSymbols) {
    write("prog.asm", "\tORG $8000\nstart\tLDA #1\n\tBRA start\nvar\tEQU $0100\n");
    write("prog.bin", "an older image");
    write("prog.sym", "older symbols");
    const ProgramResult r = run("--symbols " + path("prog.sym") + " --origin 0x7FFE --size '$8' --fill 0 -o " +
                                path("prog.bin") + " " + path("prog.asm"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    // The window is $7FFE-$8005: two fill bytes, four bytes of code from $8000, two fill bytes.
    // BRA ends at $8004, so its offset back to $8000 is -4, $FC. The explicit length 8 is needed
    // because the image starts with a zero byte, where a plain literal would end.
    EXPECT_EQ(read("prog.bin"), std::string("\x00\x00\x86\x01\x20\xFC\x00\x00", 8));
    EXPECT_EQ(read("prog.sym"), "start $8000\nvar $0100\n");
    EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.bin", "prog.sym"}));
}

// Without --origin and --size the image runs from the lowest to the highest assembled address,
// here $10 to $13. The two bytes reserved by RMB lie inside that range and get the default fill,
// $FF.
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

// The same SWI that fails without the option becomes $3F here. The three lines take 1, 2 and 4
// bytes, hence the length 7.
TEST_F(AsmCommandLine, AllowUnimplementedAssemblesThePublishedEncoding) {
    write("swi.asm", "\tSWI\n\tSWI2\n\tLDA [$1234]\n");
    const ProgramResult r = run("--allow-unimplemented -o " + path("swi.bin") + " " + path("swi.asm"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read("swi.bin"), std::string("\x3F\x10\x3F\xA6\x9F\x12\x34", 7));
}

// Bare digits are hexadecimal, so --origin 100 means $0100. With a size of 2 the third FCB byte,
// at $0102, is the first one outside.
TEST_F(AsmCommandLine, CodeOutsideTheWindowIsAnError) {
    write("wide.asm", "\tORG $100\n\tFCB 1,2,3\n");
    const ProgramResult r = run("--origin 100 --size 2 -o " + path("wide.bin") + " " + path("wide.asm"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, path("wide.asm") + ":2: error: code at $0102 lies outside the output window $0100-$0101\n");
    EXPECT_FALSE(std::filesystem::exists(path("wide.bin")));
}

// A folder exists and may even open like a file, so existence alone must not count as readable,
// neither on the command line nor in an INCLUDE.
TEST_F(AsmCommandLine, AFolderIsNoSourceFile) {
    write("inc.asm", "\tNOP\n\tINCLUDE \"" + dir_.string() + "\"\n");
    const ProgramResult as_source = run("-o " + path("x.bin") + " " + dir_.string());
    EXPECT_EQ(as_source.status, 1);
    EXPECT_EQ(as_source.output, dir_.string() + ": error: cannot read the source file\n");
    const ProgramResult as_include = run("-o " + path("x.bin") + " " + path("inc.asm"));
    EXPECT_EQ(as_include.status, 1);
    // A search and not an equality, which leaves the rest of the message free.
    EXPECT_NE(as_include.output.find(path("inc.asm") + ":2: error: cannot read the included file"), std::string::npos)
        << as_include.output;
    EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
}

// Three spellings lead back to the file being assembled: a dot segment, a symbolic link and a
// detour through a subfolder. Comparing the names as text would miss them and include the file
// without end. The messages keep the spelling of the INCLUDE, joined to the folder of the
// including file, and one cycle does not stop the report of the next.
TEST_F(AsmCommandLine, AFileIsTheSameFileUnderEveryNameOfIt) {
    write("main.asm", "\tNOP\n\tINCLUDE \"./main.asm\"\n\tINCLUDE \"alias.asm\"\n\tINCLUDE \"sub/../main.asm\"\n");
    // The folder has to exist, because the system resolves sub/.. by going through sub.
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

struct ClashCase {
    // Free text with spaces, which gtest does not accept as a test name; the suite is instantiated
    // without a name generator, so its cases are numbered.
    const char* name;
    // Run in a folder of main.asm, which includes part.asm, and of link.asm
    // and hard.asm, a symbolic and a hard link to part.asm.
    const char* arguments;
    const char* message;  // DIR: the folder's full path
};

// Joins the fixture's folder helpers with GetParam, so one test body serves the whole table.
class AsmClashingOutputs : public AsmCommandLine, public ::testing::WithParamInterface<ClashCase> {};

// Writing an output over a source would destroy the user's work, so both sources are compared with
// their original text after the run. Included files become known only by reading the sources, so
// the clash has to be found after that and before the first write.
TEST_P(AsmClashingOutputs, AreRefusedBeforeAnythingIsWritten) {
    const std::string main = "\tINCLUDE \"part.asm\"\n\tNOP\n", part = "\tNOP\n";
    write("main.asm", main);
    write("part.asm", part);
    std::filesystem::create_symlink("part.asm", dir_ / "link.asm");
    // A hard link has no target path to follow; what ties it to part.asm is that both names lead
    // to the same file on disk.
    std::filesystem::create_hard_link(dir_ / "part.asm", dir_ / "hard.asm");
    const ProgramResult r = run_in_folder(GetParam().arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, in_folder(GetParam().message));
    EXPECT_EQ(read("main.asm"), main);
    EXPECT_EQ(read("part.asm"), part);
    // This also catches an out.bin written in the cases where just the symbols file clashes.
    EXPECT_EQ(names(), (std::set<std::string>{"hard.asm", "link.asm", "main.asm", "part.asm"}));
}

// The messages name the output as typed and the input as the source spelled it, so link.asm is
// reported against part.asm. In the out.bin cases the file does not exist yet, so the two names
// must be matched without a file to look up. When both outputs clash, -o is reported first
// although --symbols comes first in the arguments.
INSTANTIATE_TEST_SUITE_P(
    Names, AsmClashingOutputs,
    ::testing::Values(
        ClashCase{"-o naming the source", "-o main.asm main.asm", "torvex-asm: -o main.asm names the input main.asm\n"},
        ClashCase{"-o naming the source through ./", "-o ./main.asm main.asm",
                  "torvex-asm: -o ./main.asm names the input main.asm\n"},
        ClashCase{"-o naming the source by its full path", "-o DIR/main.asm main.asm",
                  "torvex-asm: -o DIR/main.asm names the input main.asm\n"},
        ClashCase{"-o naming an included file", "-o part.asm main.asm",
                  "torvex-asm: -o part.asm names the input part.asm\n"},
        ClashCase{"-o naming an included file through ./", "-o ./part.asm main.asm",
                  "torvex-asm: -o ./part.asm names the input part.asm\n"},
        ClashCase{"-o naming an included file through a symbolic link", "-o link.asm main.asm",
                  "torvex-asm: -o link.asm names the input part.asm\n"},
        ClashCase{"-o naming an included file through a hard link", "-o hard.asm main.asm",
                  "torvex-asm: -o hard.asm names the input part.asm\n"},
        ClashCase{"--symbols naming an included file", "--symbols ./link.asm -o out.bin main.asm",
                  "torvex-asm: --symbols ./link.asm names the input part.asm\n"},
        ClashCase{"-o and --symbols naming one file", "--symbols out.bin -o out.bin main.asm",
                  "torvex-asm: -o and --symbols name the same file out.bin\n"},
        ClashCase{"-o and --symbols naming one file through ./", "--symbols ./out.bin -o out.bin main.asm",
                  "torvex-asm: -o and --symbols name the same file ./out.bin\n"},
        ClashCase{"both outputs naming inputs", "--symbols main.asm -o part.asm main.asm",
                  "torvex-asm: -o part.asm names the input part.asm\n"
                  "torvex-asm: --symbols main.asm names the input main.asm\n"}));

struct UnwritableCase {
    const char* name;
    const char* arguments;  // run in a folder of prog.asm and the outputs of an earlier run
    // Compared as it stands, without the DIR replacement of the clash cases.
    const char* message;
};

class AsmUnwritableOutput : public AsmCommandLine, public ::testing::WithParamInterface<UnwritableCase> {};

// The folder named missing does not exist, so one output cannot be written. Each of the two cases
// fails a different output, so a program that simply wrote one file after the other would be
// caught by one of them, whichever came first.
TEST_P(AsmUnwritableOutput, LeavesTheOtherOutputWhole) {
    write("prog.asm", "\tORG $10\n\tFCB 1\n");
    write("prog.bin", "the old image");
    write("prog.sym", "the old symbols");
    const ProgramResult r = run_in_folder(GetParam().arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, GetParam().message);
    EXPECT_EQ(read("prog.bin"), "the old image");
    EXPECT_EQ(read("prog.sym"), "the old symbols");
    EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.bin", "prog.sym"}));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, AsmUnwritableOutput,
    ::testing::Values(UnwritableCase{"the symbols", "--symbols missing/prog.sym -o prog.bin prog.asm",
                                     "torvex-asm: cannot write missing/prog.sym\n"},
                      UnwritableCase{"the image", "--symbols prog.sym -o missing/prog.bin prog.asm",
                                     "torvex-asm: cannot write missing/prog.bin\n"}));

// Fifty errors are printed and the fifty-first line says that there are too many, so 5000 faulty
// lines give 51 lines of output.
TEST_F(AsmCommandLine, StopsAfterFiftyErrors) {
    std::string source;
    for (int i = 0; i < 5000; ++i) source += "\tBOGUS\n";
    write("many.asm", source);
    const ProgramResult r = run("-o " + path("x.bin") + " " + path("many.asm"));
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.output);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);) printed.push_back(line);
    // An assertion, because the indexes 49 and 50 below need those lines to exist. The message is
    // cut so that a failure does not print thousands of lines.
    ASSERT_EQ(printed.size(), 51u) << r.output.substr(0, 2000);
    EXPECT_EQ(printed[49], path("many.asm") + ":50: error: unknown mnemonic 'BOGUS'");
    EXPECT_EQ(printed[50], path("many.asm") + ":51: error: too many errors");
    EXPECT_FALSE(std::filesystem::exists(path("x.bin")));
}

struct AddressCase {
    // Becomes part of the gtest name through the generator below, so it may hold letters and
    // digits but no spaces or dashes.
    const char* name;
    const char* address;  // $8000 as a command line may write it
};

class AsmAndDisAddress : public AsmCommandLine, public ::testing::WithParamInterface<AddressCase> {};

// The image the assembler writes from --origin is listed from the same
// address by the disassembler's --org, and that is where its code was put.
TEST_P(AsmAndDisAddress, IsTheSameOriginToTheAssemblerAndTheDisassembler) {
    // LDX takes $8000-$8002, which puts BNE at $8003. A branch to itself is stored as the offset
    // -2, $FE, so the image holds no address and the $8003 in the listing comes from --org.
    write("prog.asm", "\tORG $8000\n\tLDX #$1234\n\tBNE *\n");
    const std::string address = GetParam().address;
    const ProgramResult assembled = run("--origin " + address + " --size 5 -o " + path("prog.bin") + " " + path("prog.asm"));
    // Without an image there is nothing to list, so the test stops here.
    ASSERT_EQ(assembled.status, 0) << assembled.output;
    EXPECT_EQ(read("prog.bin"), "\x8E\x12\x34\x26\xFE");
    const ProgramResult listed = run_program(std::string(TORVEX_DIS) + " --raw " + path("prog.bin") + " --org " + address);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output,
              "    ORG   $8000\n"
              "    LDX   #$1234      ; 8000: 8E 12 34\n"
              "    BNE   $8003       ; 8003: 26 FE\n");
}

INSTANTIATE_TEST_SUITE_P(Notations, AsmAndDisAddress,
                         ::testing::Values(AddressCase{"BareDigits", "8000"}, AddressCase{"Dollar", "'$8000'"},
                                           AddressCase{"ZeroX", "0x8000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source is valid, so each failure comes from the command line alone. A size of 0x20000
// exceeds the 64K address space and a fill of 256 does not fit a byte. In the last line both
// values are fine alone, but $FF00 plus $200 ends at $10100, past $FFFF.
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
