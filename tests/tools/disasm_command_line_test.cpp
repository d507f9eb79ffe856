// torvex-dis: a ROM set's memory as the program maps it, any bank in the
// window, or a plain file; its listing assembles again as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "disasm_helpers.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"

namespace disasm_test {
namespace {

using test_support::PrintTo;

// Runs torvex-dis as a separate process and compares its status and text with exact listings. Most
// tests use the DisasmCommandLine fixture, which writes a ROM set to disk, and read standard
// output through listing_of; tests of messages call run_program directly so that standard error is
// seen too. Classes derived from the fixture add parameters or a memory limit. The statuses are
// kept apart: 0 for a listing, 1 for a file that cannot be read, used or written, 2 for bad
// arguments and 255 for an incomplete ROM set.
const std::string USAGE =
    "usage: torvex-dis [-dir DIR] [--bank N] [--cdl FILE] [--symbols FILE] ADDRESS [COUNT]\n"
    "       torvex-dis --raw FILE --org ADDRESS [--cdl FILE] [--symbols FILE] [COUNT]\n";

// Standard output alone: the progress line goes to standard error.
ProgramResult listing_of(const std::string& arguments) {
    std::string command = "(";
    command += TORVEX_DIS;
    // The redirection stands inside the parentheses, so one added after the whole command could
    // not bring standard error back.
    command += " " + arguments + " 2>/dev/null)";
    return run_program(command);
}

// Gives each test its own ROM set with the idle program, where banks 0, 5 and 9 start with an
// instruction that loads the bank's own number.
class DisasmCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        install_idle_program(roms);
        // The first bytes of bank 5 (T-3.ROM) and bank 9 (T-2.ROM).
        roms.image(3)[5 * 0x2000] = 0x86;
        roms.image(3)[5 * 0x2000 + 1] = 0x05;
        // Images are counted from 1 here, as in the file names. T-2.ROM holds banks 8 and up, so
        // bank 9 is the second 8 KB of it.
        roms.image(2)[1 * 0x2000] = 0x86;
        roms.image(2)[1 * 0x2000 + 1] = 0x09;
        roms.image(3)[0] = 0x86;
        roms.image(3)[1] = 0x00;
        // Comes after the patches, so that the files the tool reads contain them.
        roms.write();
    }

    // Quoted for the shell, with no space at either end; callers add their own.
    std::string dir() const { return "-dir '" + roms.dir().string() + "'"; }

    RomFixture roms;
};

TEST_F(DisasmCommandLine, ListsTheMappedProgram) {
    const ProgramResult r = listing_of(dir() + " 8000 3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "    ORG   $8000\n"
              "    LDS   #$1000      ; 8000: 10 CE 10 00\n"
              "    ANDCC #$EF        ; 8004: 1C EF\n"
              "    JMP   $8124       ; 8006: 7E 81 24\n");
}

// A branch counts from the following instruction: 20 00 at 8124 goes to 8126, and 20 FE there goes
// back two from 8128, to itself.
TEST_F(DisasmCommandLine, AddressesAreHexadecimalInEveryNotation) {
    const std::string expected = listing_of(dir() + " 8124 2").output;
    EXPECT_EQ(expected,
              "    ORG   $8124\n"
              "    BRA   $8126       ; 8124: 20 00\n"
              "    BRA   $8126       ; 8126: 20 FE\n");
    // Without the single quotes the shell would take $8 as a parameter and pass on something else
    // than $8124.
    EXPECT_EQ(listing_of(dir() + " '$8124' 2").output, expected);
    EXPECT_EQ(listing_of(dir() + " 0x8124 2").output, expected);
}

TEST_F(DisasmCommandLine, ThirtyTwoInstructionsByDefault) {
    const ProgramResult r = listing_of(dir() + " 8000");
    EXPECT_EQ(r.status, 0);
    // Thirty-two instructions and the ORG line.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 33);
}

struct BankCase {
    const char* name;
    // Begins with a space when not empty, because it is joined straight to dir().
    std::string option;
    std::string line;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DisasmBank : public DisasmCommandLine, public ::testing::WithParamInterface<BankCase> {};

TEST_P(DisasmBank, TheBankIsInTheWindow) {
    const ProgramResult r = listing_of(dir() + GetParam().option + " 6000 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "    ORG   $6000\n" + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Banks, DisasmBank,
                         ::testing::Values(BankCase{"DefaultIsBankZero", "", "    LDA   #$00        ; 6000: 86 00\n"},
                                           BankCase{"BankFive", " --bank 5", "    LDA   #$05        ; 6000: 86 05\n"},
                                           BankCase{"BankNine", " --bank 9", "    LDA   #$09        ; 6000: 86 09\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisasmCommandLine, TheListingAssemblesToTheMappedBytes) {
    // The fixture's bytes are of every kind; the program's start-up patches
    // $800A and $800B.
    const ProgramResult r = listing_of(dir() + " 8000 2000");
    ASSERT_EQ(r.status, 0);
    const Program again = assemble_text(r.output);
    ASSERT_EQ(error_text(again), "");
    // Makes sure the comparison below covers more than 2 KB and does not pass on a listing cut
    // short.
    ASSERT_GT(again.highest, 0x8800);
    // Wider than 16 bits, so the loop could still end if the highest address were 0xFFFF. The
    // address serves directly as the offset into T-2.ROM, whose upper half is mapped at 0x8000.
    for (int32_t address = 0x8000; address <= again.highest; ++address) {
        const uint8_t mapped = address == 0x800A ? 0x63 : address == 0x800B ? 0xE7 : roms.image(2)[address];
        // Stops at the first difference, as one wrong length would shift all that follows.
        ASSERT_EQ(again.memory[address], mapped) << hex_word(address);
    }
}

// The branch 26 FB at C003 goes back five from C005, to C000. The last byte starts an instruction
// whose operand is missing, so it is listed as data.
TEST_F(DisasmCommandLine, PlainFileAtItsOrigin) {
    const std::string path = (roms.dir() / "code.bin").string();
    std::ofstream(path, std::ios::binary) << std::string("\x8E\x12\x34\x26\xFB\xB6", 6);
    const ProgramResult r = listing_of("--raw '" + path + "' --org C000");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "    ORG   $C000\n"
              "    LDX   #$1234      ; C000: 8E 12 34\n"
              "    BNE   $C000       ; C003: 26 FB\n"
              "    FCB   $B6         ; C005: B6  cut short by the end of the file\n");
}

// Forty one-byte instructions from 8000 end at 8027 and make 41 lines with the ORG. From FFF0,
// sixteen reach FFFF and the other 24 run from 0000 to 0017 under a second ORG line, which makes
// 42.
struct WholeFileCase {
    const char* name;
    const char* origin;
    std::size_t lines;      // the ORG lines included
    std::string last_line;  // that of the file's last byte
};

class DisasmWholeFile : public DisasmCommandLine, public ::testing::WithParamInterface<WholeFileCase> {};

// Without COUNT a plain file is listed to its end, however many
// instructions it holds: here forty NOPs.
TEST_P(DisasmWholeFile, APlainFileWithoutACountIsListedToItsEnd) {
    const std::string path = (roms.dir() / "nops.bin").string();
    std::ofstream(path, std::ios::binary) << std::string(40, '\x12');
    const ProgramResult r = listing_of("--raw '" + path + "' --org " + GetParam().origin);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(static_cast<std::size_t>(std::count(r.output.begin(), r.output.end(), '\n')), GetParam().lines);
    EXPECT_TRUE(r.output.ends_with(GetParam().last_line)) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DisasmWholeFile,
    ::testing::Values(WholeFileCase{"WithinTheAddressSpace", "8000", 41, "    NOP               ; 8027: 12\n"},
                      WholeFileCase{"AcrossTheEndOfTheAddressSpace", "FFF0", 42, "    NOP               ; 0017: 12\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisasmCommandLine, MissingRomSetEndsAsTheProgramDoes) {
    roms.remove_file(7);
    roms.write();
    // The first run shows that standard output stays empty; the second keeps standard error to see
    // the message.
    const ProgramResult r = listing_of(dir() + " 8000");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, "");
    const ProgramResult messages = run_program(std::string(TORVEX_DIS) + " " + dir() + " 8000");
    EXPECT_NE(messages.output.find("T-7.ROM\nNo se encontraron los ficheros de la ROM\n"), std::string::npos)
        << messages.output;
}

// A listing, from the ROM set or from a plain file, sent to /dev/full, where each write fails as
// on a full disk.
struct UnwritableCase {
    const char* name;
    bool plain_file;
    std::string count_and_output;  // the COUNT and where standard output goes
};

class DisasmUnwritable : public DisasmCommandLine, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(DisasmUnwritable, AListingThatCannotBeWrittenEndsWithStatusOneAndAMessage) {
    const std::string path = (roms.dir() / "code.bin").string();
    std::ofstream(path, std::ios::binary) << std::string(64, '\x12');
    const std::string source = GetParam().plain_file ? "--raw '" + path + "' --org C000" : dir() + " 8000";
    std::string command = "(";
    command += TORVEX_DIS;
    // Only standard output is redirected, so the message on standard error still reaches r.output.
    command += " " + source + " " + GetParam().count_and_output + ")";
    const ProgramResult r = run_program(command);
    EXPECT_EQ(r.status, 1);
    // Only the end is compared, because other text such as the progress line may come first.
    EXPECT_TRUE(r.output.ends_with("torvex-dis: cannot write standard output\n")) << r.output;
}

// A short listing fails only as it is flushed at the end, a long one as it
// goes.
INSTANTIATE_TEST_SUITE_P(
    Outputs, DisasmUnwritable,
    ::testing::Values(UnwritableCase{"ShortListingIntoAFullDevice", false, "1 >/dev/full"},
                      UnwritableCase{"LongListingIntoAFullDevice", false, "100000 >/dev/full"},
                      UnwritableCase{"PlainFileIntoAFullDevice", true, "4 >/dev/full"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a limit of 64 MB of address space: far less than a 4 GB file or a
// listing of 2^30 lines would take if it were held whole.
class DisasmWithinAMemoryLimit : public DisasmCommandLine {
protected:
    // A skip returns from SetUp and gtest then leaves out the test body. The fixture's own SetUp
    // comes last, so no ROM set is written for a skipped test.
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
        if (TORVEX_EMULATOR[0] != '\0') {
            GTEST_SKIP() << "under user-mode qemu the address-space limit binds the emulator, not the program";
        }
        DisasmCommandLine::SetUp();
    }

    static ProgramResult run_limited(const std::string& command) {
        // ulimit counts in KB: 65536 KB is 64 MB. It is set in the child shell, so the test
        // program stays unlimited. The command goes between double quotes and must not contain any
        // itself.
        return run_program("sh -c \"ulimit -v 65536; " + command + "\"");
    }
};

TEST_F(DisasmWithinAMemoryLimit, AHugePlainFileIsReadOnlyAsFarAsTheAddressSpace) {
    const std::string path = (roms.dir() / "huge.bin").string();
    std::ofstream(path, std::ios::binary) << std::string("\x86\x2A", 2);
    // The shift is done in a wide type, as 4 << 30 does not fit a 32-bit int. The added bytes read
    // as zeros, which gives the NEG lines below.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);  // sparse: no disk taken
    const ProgramResult r = run_limited(std::string(TORVEX_DIS) + " --raw '" + path + "' --org 8000 3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "    ORG   $8000\n"
              "    LDA   #$2A        ; 8000: 86 2A\n"
              "    NEG   <$00        ; 8002: 00 00\n"
              "    NEG   <$00        ; 8004: 00 00\n");
}

// head leaves after four lines, which ends the long listing early. The lines can arrive only if
// they are written before the rest is made. The status is not checked, since a pipeline gives that
// of head.
TEST_F(DisasmWithinAMemoryLimit, AHugeCountIsWrittenLineByLine) {
    const ProgramResult r =
        run_limited(std::string(TORVEX_DIS) + " " + dir() + " 8000 1073741824 2>/dev/null | head -n 4");
    EXPECT_EQ(r.output,
              "    ORG   $8000\n"
              "    LDS   #$1000      ; 8000: 10 CE 10 00\n"
              "    ANDCC #$EF        ; 8004: 1C EF\n"
              "    JMP   $8124       ; 8006: 7E 81 24\n");
}

// Named with the bytes that would act on the terminal as \xHH.
TEST(DisasmCommandLineFile, UnreadableFileIsReported) {
    // Pairs of the name passed and the name shown. Only the control bytes are escaped: the "[2J"
    // after the escape character stays as it is.
    const std::pair<std::string, std::string> files[] = {
        {"/nonexistent/code.bin", "/nonexistent/code.bin"},
        {"/nonexistent/\x1B[2J\xC2\x9B.bin", "/nonexistent/\\x1B[2J\\xC2\\x9B.bin"}};
    for (const auto& [file, shown] : files) {
        const ProgramResult r = run_program(std::string(TORVEX_DIS) + " --raw '" + file + "' --org 0");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, "torvex-dis: cannot read " + shown + "\n");
    }
}

// A map or symbol file that must be refused, with the option that passes it and the message
// expected.
struct GuideCase {
    const char* name;
    const char* option;
    std::string contents;  // the file's; none for a missing file
    std::string message;   // after "torvex-dis: ", the file's path for FILE
};

class DisasmRefusedGuide : public ::testing::TestWithParam<GuideCase> {};

// A map or names that cannot be used are refused before anything is listed.
TEST_P(DisasmRefusedGuide, IsReportedAndNothingIsListed) {
    const GuideCase& c = GetParam();
    // The case's name is part of the path, so cases running side by side do not touch each other's
    // file.
    const std::string file = (std::filesystem::temp_directory_path() / ("torvex-dis-" + std::string(c.name))).string();
    if (!c.contents.empty()) std::ofstream(file, std::ios::binary) << c.contents;
    const ProgramResult r =
        run_program(std::string(TORVEX_DIS) + " --raw '" + file + "' --org 0 " + c.option + " '" + file + "'");
    std::filesystem::remove(file);
    std::string message = c.message;
    // Each message must contain FILE, or replace throws.
    message.replace(message.find("FILE"), 4, file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "torvex-dis: " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Guides, DisasmRefusedGuide,
    ::testing::Values(GuideCase{"MapMissing", "--cdl", "", "cannot read FILE"},
                      GuideCase{"MapTooShort", "--cdl", std::string(65535, '\0'),
                                "FILE: not a code/data map (65,536 bytes)"},
                      GuideCase{"MapTooLong", "--cdl", std::string(65537, '\0'),
                                "FILE: not a code/data map (65,536 bytes)"},
                      GuideCase{"SymbolsMissing", "--symbols", "", "cannot read FILE"},
                      GuideCase{"SymbolsNotNamesAndAddresses", "--symbols", "START $8000\nEND\n",
                                "FILE: line 2: not NAME $HHHH"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    const char* arguments;
};

class DisasmUsage : public ::testing::TestWithParam<UsageCase> {};

// The output must be the usage and nothing else. The code.bin named in some cases is not created
// here, as the arguments are refused before a file is read.
TEST_P(DisasmUsage, BadArgumentsShowTheUsage) {
    const ProgramResult r = run_program(std::string(TORVEX_DIS) + " " + GetParam().arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, USAGE);
}

// Two cases sit just past a limit: address 10000 is hexadecimal, one above FFFF, and the banks end
// at 11. A plain file takes no address beside its origin and no bank.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DisasmUsage,
    ::testing::Values(UsageCase{"NoAddress", ""}, UsageCase{"AddressTooLarge", "10000"},
                      UsageCase{"AddressNotHexadecimal", "80G0"}, UsageCase{"CountNotANumber", "8000 x"},
                      UsageCase{"NegativeCount", "8000 -1"}, UsageCase{"TwoCounts", "8000 1 2"},
                      UsageCase{"BankTooLarge", "--bank 12 8000"}, UsageCase{"BankMissing", "8000 --bank"},
                      UsageCase{"RawWithoutOrigin", "--raw code.bin"}, UsageCase{"OriginWithoutRaw", "--org 8000"},
                      UsageCase{"RawWithAnAddress", "--raw code.bin --org 8000 9000 1"},
                      UsageCase{"RawWithBank", "--raw code.bin --org 8000 --bank 1"},
                      UsageCase{"UnknownOption", "--count 3 8000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace disasm_test
