// Text that users bring, shown in a message: whatever could act on the
// terminal as \xHH, well-formed UTF-8 as it is, a word cut short.
#include "common/excerpt.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.hpp"

namespace excerpt_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

// Both functions must agree here because each text is shorter than the forty characters at which
// excerpt cuts.
TEST_P(ShownTextTest, ShowsEveryByteThatCouldActOnTheTerminalAsItsValue) {
    EXPECT_EQ(escaped(GetParam().text), GetParam().shown);
    EXPECT_EQ(excerpt(GetParam().text), GetParam().shown);
}

// Literals are split where the next letter is a hex digit, which \x would otherwise take in:
// "\x7F" "b". The cases sit on the edges of UTF-8. C2 80 to C2 9F are the C1 controls, so C2 A0 is
// the first character shown as it is. E0 80 AF is an overlong slash. ED A0 80 is a surrogate, ED
// 9F BF the last character before them. F4 90 80 80 is 0x110000, one past the last code point. A
// bad sequence is escaped byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(
        ShownCase{"PlainText", "/x/saves/a.state", "/x/saves/a.state"},
        ShownCase{"ControlBytes", "/x/\x1B[31mRED\t\x01", "/x/\\x1B[31mRED\\x09\\x01"},
        ShownCase{"Delete", "a\x7F" "b", "a\\x7Fb"},
        ShownCase{"AccentsAndOtherScripts", "/home/n\xC3\xBA\xC3\xB1" "ez/\xE6\x97\xA5\xF0\x9F\x8E\xAE",
                  "/home/n\xC3\xBA\xC3\xB1" "ez/\xE6\x97\xA5\xF0\x9F\x8E\xAE"},
        ShownCase{"FirstAndLastCharacterAfterTheC1Controls", "\xC2\xA0\xC3\xBF", "\xC2\xA0\xC3\xBF"},
        ShownCase{"C1ControlsAsCharacters", "a\xC2\x80" "b\xC2\x9B" "31m", "a\\xC2\\x80b\\xC2\\x9B31m"},
        ShownCase{"C1ControlsAsLoneBytes", "a\x9B" "31m\x85", "a\\x9B31m\\x85"},
        ShownCase{"CharactersCutShort", "\xC3" "a\xE6\x97", "\\xC3a\\xE6\\x97"},
        ShownCase{"LeadBytesThatBeginNoCharacter", "\xC0\xAF\xC1\xBF\xF5\x80\xFF", "\\xC0\\xAF\\xC1\\xBF\\xF5\\x80\\xFF"},
        ShownCase{"OverlongForms", "\xE0\x80\xAF\xF0\x80\x80\xAF", "\\xE0\\x80\\xAF\\xF0\\x80\\x80\\xAF"},
        ShownCase{"Surrogates", "\xED\xA0\x80\xED\x9F\xBF", "\\xED\\xA0\\x80\xED\x9F\xBF"},
        ShownCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80\xF4\x8F\xBF\xBF", "\\xF4\\x90\\x80\\x80\xF4\x8F\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

// times counts copies of part, so a two-byte letter repeated 41 times is 41 characters in 82
// bytes.
std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

struct LongCase {
    const char* name;
    std::string text;
    std::string excerpt;
};

class LongWordTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongWordTest, IsCutAfterFortyCharacters) { EXPECT_EQ(excerpt(GetParam().text), GetParam().excerpt); }

// The limit counts characters of the source, not bytes or what is printed. After 39 letters an
// escape byte is the fortieth and still shown, as four characters; the second one is replaced by
// the dots. C2 9B counts once too, though it prints as eight.
INSTANTIATE_TEST_SUITE_P(
    Words, LongWordTest,
    ::testing::Values(LongCase{"FortyLetters", repeated("a", 40), repeated("a", 40)},
                      LongCase{"FortyOneLetters", repeated("a", 41), repeated("a", 40) + "..."},
                      LongCase{"AccentsCountAsOneCharacterEach", repeated("\xC3\xB1", 41),
                               repeated("\xC3\xB1", 40) + "..."},
                      LongCase{"AnEscapedByteCountsAsOne", repeated("a", 39) + "\x1B\x1B", repeated("a", 39) + "\\x1B..."},
                      LongCase{"AnEscapedCharacterCountsAsOne", repeated("a", 39) + "\xC2\x9B" "b",
                               repeated("a", 39) + "\\xC2\\x9B..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapedTextTest, IsShownWholeHoweverLong) {
    // Four characters in five bytes, 400 times: 1600 characters, far past excerpt's limit.
    const std::string path = repeated("/d\xC3\xAD" "a", 400);
    EXPECT_EQ(escaped(path), path);
}

}  // namespace
}  // namespace excerpt_test
