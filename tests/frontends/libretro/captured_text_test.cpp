// The program's messages caught in memory and handed on a line at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/libretro/captured_text.hpp"

namespace captured_text_test {
namespace {

// The text is read twice with the stream still open and no flush by the test: the second read must
// hold the first's text too, so reading takes nothing away. %X writes 0x01 as a bare 1.
TEST(CapturedText, HoldsEverythingWrittenSoFar) {
    libretro_core::CapturedText captured;
    ASSERT_NE(captured.stream(), nullptr);
    std::fprintf(captured.stream(), "Op ilegal = %X", 0x01);
    EXPECT_EQ(captured.text(), "Op ilegal = 1");
    std::fputs("\nA=", captured.stream());
    EXPECT_EQ(captured.text(), "Op ilegal = 1\nA=");
}

struct LinesCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class LinesOf : public ::testing::TestWithParam<LinesCase> {};

// An empty line is one with no characters at all: "\n\na\n\n\tb" gives "a" and "\tb", the tab kept
// and the last line counted though no newline ends it.
TEST_P(LinesOf, AreTheLinesWithoutTheirEndsOrTheEmptyOnes) {
    EXPECT_EQ(libretro_core::lines_of(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LinesOf,
    ::testing::Values(LinesCase{"Nothing", "", {}}, LinesCase{"OneLineWithoutItsEnd", "abc", {"abc"}},
                      LinesCase{"LinesWithTheirEnds", "a\nb\n", {"a", "b"}},
                      LinesCase{"EmptyLinesLeftOut", "\n\na\n\n\tb", {"a", "\tb"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace captured_text_test
