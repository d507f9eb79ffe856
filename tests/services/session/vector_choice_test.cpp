// TORVEX_VECTORS: a path's name selects it, anything else is reported and
// leaves the best path the processor has.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "services/session/vector_choice.hpp"
#include "support/case_names.hpp"
#include "video/vector_paths.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;

// A null requested stands for the variable not being set, which is as silent as an empty value.
struct ChoiceCase {
    const char* name;
    const char* requested;
    VectorPath expected;  // when the processor has it
    bool reported;
};

class VectorChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(VectorChoiceTest, UsesTheNamedPathOrReportsTheValueAndUsesTheBest) {
    const ChoiceCase& c = GetParam();
    // The outcome depends on the processor running the test. Without AVX2, the Avx2 case expects
    // the best path and a message, though its reported is false.
    const bool has = vector_path_available(c.expected);
    std::FILE* messages = std::tmpfile();
    ASSERT_NE(messages, nullptr);
    choose_vector_path(c.requested, messages);
    // The stream was just written to, and must be repositioned before it can be read.
    std::rewind(messages);
    char text[256] = "";
    // fgets gives null on an empty file, so this tells whether anything was reported at all.
    const bool said = std::fgets(text, sizeof text, messages) != nullptr;
    std::fclose(messages);
    const VectorPath chosen = vector_path_in_use();
    // The path in use is shared by the whole process, so it is put back before the checks and no
    // later test runs on the path chosen here.
    use_vector_path(best_vector_path());
    EXPECT_EQ(chosen, has ? c.expected : best_vector_path());
    EXPECT_EQ(said, c.reported || !has) << text;
    if (said) {
        // A report has to name, in its first line, the path that is used instead.
        EXPECT_NE(std::string(text).find(vector_path_name(best_vector_path())), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, VectorChoiceTest,
    ::testing::Values(ChoiceCase{"UnsetIsTheBest", nullptr, best_vector_path(), false},
                      ChoiceCase{"EmptyIsTheBest", "", best_vector_path(), false},
                      ChoiceCase{"Portable", "portable", VectorPath::Portable, false},
                      ChoiceCase{"Sse2", "sse2", VectorPath::Sse2, false},
                      ChoiceCase{"Avx2", "avx2", VectorPath::Avx2, false},
                      ChoiceCase{"UnknownNameIsReported", "avx512", best_vector_path(), true},
                      ChoiceCase{"NameInCapitalsIsUnknown", "SSE2", best_vector_path(), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
