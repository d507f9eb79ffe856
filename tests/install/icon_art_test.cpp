// Reading the text form of the icon: the colours of each art's pixels, and
// every mistake reported at its line.
#include <gtest/gtest.h>

#include "support/case_names.hpp"
#include "tools/icon/icon_art.hpp"

namespace icon_art_test {
namespace {

using namespace icon_tool;
using test_support::PrintTo;

// Pixels carry alpha in the top byte and the source's six digits below it: E23A3A becomes
// 0xFFE23A3A, and 14142b gives INK although its b is in lower case.
constexpr uint32_t RED = 0xFFE23A3A, INK = 0xFF14142B;

struct Read {
    std::vector<SquarePicture> arts;
    std::vector<std::string> errors;
};

// The text is passed in directly; the name given with it is the prefix of each message, as in
// "icon.txt:4:".
Read read(const std::string& source) {
    Read r;
    r.arts = read_icon_source(source, "icon.txt", r.errors);
    return r;
}

const std::string COLOURS = "colour R E23A3A\ncolour 0 14142b\n";

TEST(IconArtTest, EachLetterGivesItsColourAndTheDotIsTransparent) {
    const Read r = read("# an icon\n\n" + COLOURS + "\nart 2\nR.\n0R\n");
    // Stops the test here on a mistake, before arts[0] is reached in what may be an empty list.
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    ASSERT_EQ(r.arts.size(), 1u);
    EXPECT_EQ(r.arts[0].side, 2);
    // Rows run from the top, each from left to right: "R." then "0R".
    EXPECT_EQ(r.arts[0].pixels, (std::vector<uint32_t>{RED, TRANSPARENT, INK, RED}));
}

TEST(IconArtTest, ArtsComeInTheirOrderWithLineEndsAndTrailingBlanksIgnored) {
    // The first art has CR LF ends, and two blanks after a full row that must not count as
    // letters; the second has bare LF ends.
    const Read r = read(COLOURS + "art 2\r\nRR  \r\nRR\r\n\r\nart 1\n0\n");
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    ASSERT_EQ(r.arts.size(), 2u);
    EXPECT_EQ(r.arts[0].pixels, std::vector<uint32_t>(4, RED));
    EXPECT_EQ(r.arts[1].side, 1);
    EXPECT_EQ(r.arts[1].pixels, std::vector<uint32_t>{INK});
}

// An art with a mistake is left out; those after it are still read.
TEST(IconArtTest, AnArtWithAMistakeIsLeftOutAndTheNextIsRead) {
    const Read r = read(COLOURS + "art 2\nRX\nRR\nart 1\nR\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{"icon.txt:4: 'X' names no colour"});
    ASSERT_EQ(r.arts.size(), 1u);
    EXPECT_EQ(r.arts[0].side, 1);
}

// The name becomes part of the test's name, so it has to be unique in the suite and made of
// letters and digits.
struct MistakeCase {
    const char* name;
    std::string source;
    std::vector<std::string> errors;
};

class IconArtMistakes : public ::testing::TestWithParam<MistakeCase> {};

// The errors are compared as a whole list, so an extra message or another order fails too. A
// source that still yields an art does not fit here, as the arts must be empty.
TEST_P(IconArtMistakes, AreReportedAtTheirLine) {
    const MistakeCase& c = GetParam();
    const Read r = read(c.source);
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_TRUE(r.arts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, IconArtMistakes,
    ::testing::Values(
        MistakeCase{"NothingButComments", "# nothing\n\n", {"icon.txt: no art"}},
        MistakeCase{"ARowTooShort", COLOURS + "art 2\nR\nRR\n", {"icon.txt:4: row has 1 letters, needs 2"}},
        MistakeCase{"ARowTooLong", COLOURS + "art 2\nRR\nRRR\n", {"icon.txt:5: row has 3 letters, needs 2"}},
        MistakeCase{"ABlankLineInsideTheRows", COLOURS + "art 2\nRR\n\nRR\n",
                    {"icon.txt:5: row has 0 letters, needs 2", "icon.txt:6: row outside an art"}},
        MistakeCase{"TooFewRowsAtTheEnd", COLOURS + "art 3\nRRR\n", {"icon.txt:3: art has 1 rows, needs 3"}},
        MistakeCase{"ALetterNamedLater", "art 1\nR\ncolour R E23A3A\n", {"icon.txt:2: 'R' names no colour"}},
        MistakeCase{"AControlByteInARow", COLOURS + "art 1\n\x01\n", {"icon.txt:4: '\\x01' names no colour"}},
        MistakeCase{"ARowOutsideAnArt", COLOURS + "RR\n", {"icon.txt:3: row outside an art"}},
        MistakeCase{"AnUnknownLine", "picture 2\n", {"icon.txt:1: unknown line 'picture 2'"}},
        MistakeCase{"AColourOfFiveDigits", "colour R E23A3\n", {"icon.txt:1: colour 'E23A3' is not six hexadecimal digits"}},
        MistakeCase{"AColourThatIsNoNumber", "colour R E23A3G\n",
                    {"icon.txt:1: colour 'E23A3G' is not six hexadecimal digits"}},
        MistakeCase{"AColourWithASign", "colour R +23A3A\n", {"icon.txt:1: colour '+23A3A' is not six hexadecimal digits"}},
        MistakeCase{"AColourNamedTwice", "colour R E23A3A\ncolour R 000000\n", {"icon.txt:2: colour R is named twice"}},
        MistakeCase{"AColourOfALowerCaseLetter", "colour r E23A3A\n",
                    {"icon.txt:1: a colour is 'colour <letter> <RRGGBB>', its letter A-Z or 0-9"}},
        MistakeCase{"AColourForTheDot", "colour . E23A3A\n",
                    {"icon.txt:1: a colour is 'colour <letter> <RRGGBB>', its letter A-Z or 0-9"}},
        MistakeCase{"AnArtWithoutASide", "art\n", {"icon.txt:1: an art is 'art <side>', the side 1-256"}},
        MistakeCase{"AnArtOfSideNought", "art 0\n", {"icon.txt:1: an art is 'art <side>', the side 1-256"}},
        MistakeCase{"AnArtLargerThanTheLargestIcon", "art 257\n", {"icon.txt:1: an art is 'art <side>', the side 1-256"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconArtTest, ASecondArtOfASideIsAMistakeAndTheFirstIsKept) {
    const Read r = read(COLOURS + "art 1\nR\nart 1\n0\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{"icon.txt:5: a second art of side 1"});
    ASSERT_EQ(r.arts.size(), 1u);
    EXPECT_EQ(r.arts[0].pixels, std::vector<uint32_t>{RED});
}

}  // namespace
}  // namespace icon_art_test
