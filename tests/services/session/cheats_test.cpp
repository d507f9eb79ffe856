// Cheats: what a code reads as, what a code that cannot be used is told as,
// which cheats the memory takes after a pass, and the cheats file.
#include "services/session/cheats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "services/formatted_text.hpp"
#include "services/session/cheats_file.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"

namespace cheats_test {
namespace {

using namespace torvex;

using test_support::formatted;
using test_support::PrintTo;

using enum CheatFault;
using enum CheatTest;

// A row pairs one text with its whole reading. In the rows without a fault the word is empty; in
// the rows with one the cheats are empty, because a fault drops the cheats read before it as well.
struct CodeCase {
    const char* name;
    std::string code;
    CheatFault fault;
    // The word is expected as it was typed, with its zeros or prefix ("0100", "$"). A comparison
    // that is cut short is blamed on the IF, not on the last word present.
    std::string word;  // at fault
    std::vector<Cheat> cheats;
};

class CheatCodeTest : public ::testing::TestWithParam<CodeCase> {};

// All three parts are compared in every row, so a faulty text that still handed over some cheats
// would fail here even with the right fault.
TEST_P(CheatCodeTest, GivesItsCheatsOrTellsTheWordAtFault) {
    const CodeCase& c = GetParam();
    const CheatReading reading = read_cheat_code(c.code);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.word, c.word);
    EXPECT_EQ(reading.cheats, c.cheats);
}

// Numbers are hexadecimal with or without a prefix, so "10 1" is the value 1 at 0x10. 0x10000 is
// one past the last address and 0x100 one past the largest byte. Words are split at blanks only:
// "0046==00" is one word, which leaves the IF without its three words and gives NoComparison, not
// BadOperator. Blank lines and comments are skipped, but a plus needs a cheat on both sides. In
// the last row the good first line is given up for the bad second one.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheatCodeTest,
    ::testing::Values(
        CodeCase{"AddressAndValue", "0041 12", None, "", {{0x0041, 0x12}}},
        CodeCase{"DollarsAndBlanksAround", " \t$41   $7f \r", None, "", {{0x0041, 0x7F}}},
        CodeCase{"CPrefixesInAnyCase", "0XC000 0xFF", None, "", {{0xC000, 0xFF}}},
        CodeCase{"Comparison", "0047 80 IF 0046 == 00", None, "", {{0x0047, 0x80, Equal, 0x0046, 0x00}}},
        CodeCase{"IfInLowerCaseAndEachOperator", "10 1 if 20 != 2+10 1 if 20 < 2+10 1 if 20 > 2+10 1 if 20 <= 2+"
                 "10 1 if 20 >= 2",
                 None, "",
                 {{0x10, 1, NotEqual, 0x20, 2}, {0x10, 1, Less, 0x20, 2}, {0x10, 1, Greater, 0x20, 2},
                  {0x10, 1, LessOrEqual, 0x20, 2}, {0x10, 1, GreaterOrEqual, 0x20, 2}}},
        CodeCase{"SeveralByPlusAndLines", "0040 12+0041 34\n\n; held\nFFFF 00 # the last byte", None, "",
                 {{0x0040, 0x12}, {0x0041, 0x34}, {0xFFFF, 0x00}}},
        CodeCase{"CommentsAlone", "; nothing\n   # nor here\n", None, "", {}},
        CodeCase{"Empty", "", None, "", {}},
        CodeCase{"AddressAlone", "0041", NoValue, "0041", {}},
        CodeCase{"AddressPastTheMemory", "10000 12", BadAddress, "10000", {}},
        CodeCase{"AddressNotHexadecimal", "00G1 12", BadAddress, "00G1", {}},
        CodeCase{"NegativeAddress", "-1 12", BadAddress, "-1", {}},
        CodeCase{"PrefixAlone", "$ 12", BadAddress, "$", {}},
        CodeCase{"ValuePastAByte", "0041 100", BadValue, "100", {}},
        CodeCase{"WordThatIsNotIf", "0041 12 WHEN 0046 == 00", NotIf, "WHEN", {}},
        CodeCase{"IfWithoutItsComparison", "0041 12 IF 0046 ==", NoComparison, "IF", {}},
        CodeCase{"ComparedAddressBad", "0041 12 IF 1FFFF == 00", BadAddress, "1FFFF", {}},
        CodeCase{"OperatorOfOneEquals", "0041 12 IF 0046 = 00", BadOperator, "=", {}},
        CodeCase{"ComparisonWithoutBlanks", "0041 12 IF 0046==00", NoComparison, "IF", {}},
        CodeCase{"ComparedValueBad", "0041 12 IF 0046 == 0100", BadValue, "0100", {}},
        CodeCase{"WordAfterTheComparison", "0041 12 IF 0046 == 00 AND", ExtraWord, "AND", {}},
        CodeCase{"PlusWithNothingAfter", "0041 12 +", Empty, "+", {}},
        CodeCase{"PlusWithNothingBefore", "+0041 12", Empty, "+", {}},
        CodeCase{"FaultOnALaterLineGivesNothing", "0041 12\n0042", NoValue, "0042", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What cheat_text writes must be readable by read_cheat_code. The three cheats cover one without a
// comparison and the ends of the address and byte ranges, 0x0000, 0xFFFF, 0x00 and 0xFF.
TEST(CheatTextTest, ReadsBackAsTheSameCheat) {
    for (const Cheat& cheat : {Cheat{0x0041, 0x12}, Cheat{0xFFFF, 0x00, GreaterOrEqual, 0x0000, 0xFF},
                               Cheat{0x1234, 0x56, NotEqual, 0x789A, 0xBC}}) {
        EXPECT_EQ(read_cheat_code(cheat_text(cheat)).cheats, std::vector<Cheat>{cheat}) << cheat_text(cheat);
    }
    // The round trip alone would accept any readable spelling, so this fixes the exact one: a
    // dollar before each number, four digits for an address and two for a value, as 0x03 gives
    // "$03".
    EXPECT_EQ(cheat_text({0x0047, 0x80, LessOrEqual, 0x0046, 0x03}), "$0047 $80 IF $0046 <= $03");
}

// The cheat list and the memory belong to the whole program, so a test that left either changed
// would alter the next one.
class CheatListTest : public ::testing::Test {
protected:
    void SetUp() override { cheats_reset(); }
    void TearDown() override {
        cheats_reset();
        // Only 0x0000-0x00FF is cleared, which covers the bytes written here (0x10, 0x11, 0x46 and
        // 0x47). A test that applies a cheat to a higher address has to clear that byte itself.
        std::fill_n(torvex::memory().data(), 0x100, uint8_t{0});
    }
};

// Every row compares with 0x05, so seen values of 0x04, 0x05 and 0x06 lie just below, at and just
// above it.
struct ApplyCase {
    const char* name;
    CheatTest test;
    uint8_t seen;  // at the compared address
    bool written;
};

// The parameter comes through WithParamInterface because CheatListTest already brings the
// ::testing::Test base, and TestWithParam would add a second one.
class CheatApplyTest : public CheatListTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(CheatApplyTest, WritesOnlyWhileItsComparisonHolds) {
    const ApplyCase& c = GetParam();
    uint8_t* memory = torvex::memory().data();
    memory[0x46] = c.seen;
    // The byte starts at neither 0 nor the cheat's 0x80, so a write that was held back can be told
    // from one that was made.
    memory[0x47] = 0x11;
    const Cheat cheat{0x0047, 0x80, c.test, 0x0046, 0x05};
    add_cheats({&cheat, 1});
    apply_cheats();
    EXPECT_EQ(memory[0x47], c.written ? 0x80 : 0x11);
}

// The rows at 0x05 part the strict operators from those that include equality. 0x80 is 128 and
// greater than 5, but as a signed byte it would be -128 and the write would be missed.
INSTANTIATE_TEST_SUITE_P(Comparisons, CheatApplyTest,
                         ::testing::Values(ApplyCase{"AlwaysWrites", Always, 0x00, true},
                                           ApplyCase{"EqualHolds", Equal, 0x05, true},
                                           ApplyCase{"EqualFails", Equal, 0x06, false},
                                           ApplyCase{"NotEqualHolds", NotEqual, 0x06, true},
                                           ApplyCase{"NotEqualFails", NotEqual, 0x05, false},
                                           ApplyCase{"LessHolds", Less, 0x04, true},
                                           ApplyCase{"LessFailsOnEqual", Less, 0x05, false},
                                           ApplyCase{"GreaterIsUnsigned", Greater, 0x80, true},
                                           ApplyCase{"GreaterFailsOnEqual", Greater, 0x05, false},
                                           ApplyCase{"LessOrEqualHoldsOnEqual", LessOrEqual, 0x05, true},
                                           ApplyCase{"LessOrEqualFails", LessOrEqual, 0x06, false},
                                           ApplyCase{"GreaterOrEqualHoldsOnEqual", GreaterOrEqual, 0x05, true},
                                           ApplyCase{"GreaterOrEqualFails", GreaterOrEqual, 0x04, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later cheat compares the byte an earlier one wrote.
TEST_F(CheatListTest, AppliesTheCheatsInTheirOrder) {
    uint8_t* memory = torvex::memory().data();
    // Starting from 0 means the second cheat's comparison with 01 can hold only through the first
    // cheat's write.
    memory[0x10] = 0x00;
    // In one pass 0x10 becomes 0x01, the second cheat sees that and writes 0x22 to 0x11, then the
    // third sets 0x10 to 0x03. Testing all comparisons before writing, or going backwards, would
    // leave 0x11 without its 0x22.
    const std::vector<Cheat> list = read_cheat_code("0010 01\n0011 22 IF 0010 == 01\n0010 03").cheats;
    add_cheats(list);
    apply_cheats();
    EXPECT_EQ(memory[0x10], 0x03);
    EXPECT_EQ(memory[0x11], 0x22);
    // Applying does not use the list up: it keeps its cheats and their order for the next pass.
    EXPECT_EQ(std::vector<Cheat>(cheats().begin(), cheats().end()), list);
}

class CheatsFileTest : public CheatListTest {
protected:
    std::string write(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a reader gets the path. Binary mode keeps "\r\n" and the exact size on
        // every platform.
        std::ofstream(path_, std::ios::binary) << text;
        return path_.string();
    }
    void TearDown() override {
        // This override hides the base one, so the list and memory are reset only through this
        // call.
        CheatListTest::TearDown();
        // Removing a file that was never written is no error, so a test need not call write.
        std::filesystem::remove(path_);
    }
    // The running test's name is part of the file's name, which keeps the tests of this fixture
    // from sharing one file.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("torvex-cheats-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
};

TEST_F(CheatsFileTest, AddsEveryLinesCheatsAfterThoseOfTheList) {
    const Cheat first{0x0001, 0x02};
    add_cheats({&first, 1});
    test_support::WrittenText reports;
    // The text mixes a comment line, a plus, a "\r\n" ending and a last line without an ending;
    // none of them may cost a cheat or cause a report.
    EXPECT_TRUE(read_cheats_file(write("; the frame counter\n0040 12 + 0041 34\r\n0047 80 IF 0046 == 00"),
                                 reports.stream()));
    EXPECT_EQ(reports.text(), "");
    EXPECT_EQ(std::vector<Cheat>(cheats().begin(), cheats().end()),
              (std::vector<Cheat>{first, {0x0040, 0x12}, {0x0041, 0x34}, {0x0047, 0x80, Equal, 0x0046, 0x00}}));
}

TEST_F(CheatsFileTest, TellsEachBadLineWithItsNumberAndAddsNone) {
    test_support::WrittenText reports;
    const std::string path = write("0040 12\n0041\n# fine\n0042 12 IF 0046 =< 00\n0043 34\n");
    EXPECT_FALSE(read_cheats_file(path, reports.stream()));
    EXPECT_EQ(reports.text(), formatted(TEXT_CHEATS_NO_VALUE, path.c_str(), 2L, "0041") +
                                  formatted(TEXT_CHEATS_BAD_OPERATOR, path.c_str(), 4L, "=<"));
    EXPECT_TRUE(cheats().empty());
}

TEST_F(CheatsFileTest, TellsOfAFileThatCannotBeUsed) {
    const std::string missing = (std::filesystem::temp_directory_path() / "torvex-no-such-cheats.txt").string();
    // The tail "\n0040 12" is 8 bytes, so the file is LARGEST_CHEATS_FILE + 1 bytes, the smallest
    // size refused. Its content is a comment and a good cheat, so nothing but the size can be the
    // cause.
    const std::string too_large = write(std::string(LARGEST_CHEATS_FILE - 7, ';') + "\n0040 12");
    for (const auto& [path, told] :
         {std::pair{missing, formatted(TEXT_CHEATS_UNREADABLE, missing.c_str())},
          std::pair{too_large, formatted(TEXT_CHEATS_TOO_LARGE, too_large.c_str(), LARGEST_CHEATS_FILE)}}) {
        test_support::WrittenText reports;
        EXPECT_FALSE(read_cheats_file(path, reports.stream()));
        EXPECT_EQ(reports.text(), told);
        EXPECT_TRUE(cheats().empty());
    }
}

}  // namespace
}  // namespace cheats_test
