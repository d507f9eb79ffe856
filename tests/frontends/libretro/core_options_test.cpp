// The core's options as the frontend answers them: a value the option does
// not offer, or none, keeps the default.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontends/libretro/core_options.hpp"

namespace core_options_test {
namespace {

// What the pretended frontend answers, by option key. It is global because answer() is handed over
// as a plain function and gets nothing but the key.
std::map<std::string, std::string> answers;

// Null stands for an option the frontend does not know. The pointer otherwise given is into the
// map's own string, so it holds only until answers is next assigned.
const char* answer(const char* key) {
    const auto found = answers.find(key);
    return found == answers.end() ? nullptr : found->second.c_str();
}

struct OptionCase {
    const char* name;
    std::map<std::string, std::string> values;
    int32_t passes;
    bool background;
};

class CoreOptionValues : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CoreOptionValues, GiveTheOptions) {
    answers = GetParam().values;
    const libretro_core::CoreOptions options = libretro_core::read_core_options(answer);
    EXPECT_EQ(options.passes, GetParam().passes);
    EXPECT_EQ(options.background, GetParam().background);
}

// The last two cases tell a check against the offered values from mere number parsing: "7" is a
// whole number yet gives 1, and "5x" must give 1 too, where a parser stopping at the x would give
// 5.
INSTANTIATE_TEST_SUITE_P(
    Values, CoreOptionValues,
    ::testing::Values(OptionCase{"NoneAreTheDefaults", {}, 1, true},
                      OptionCase{"ThreePassesWithoutBackground",
                                 {{"torvex_passes", "3"}, {"torvex_background", "disabled"}}, 3, false},
                      OptionCase{"NinePassesWithBackground",
                                 {{"torvex_passes", "9"}, {"torvex_background", "enabled"}}, 9, true},
                      OptionCase{"UnofferedValuesAreTheDefaults",
                                 {{"torvex_passes", "7"}, {"torvex_background", "off"}}, 1, true},
                      OptionCase{"ANumberWithMoreAfterItIsNotOffered", {{"torvex_passes", "5x"}}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace core_options_test
