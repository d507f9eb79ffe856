// What the libretro core shows a host: the entry points of the libretro API
// and nothing else, so that no symbol of the host's own (of its C++ library,
// of another core) can take the place of one of the core's, or the core's
// the place of one of the host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace libretro_core_symbols_test {
namespace {

// The names of the symbols the core defines in its dynamic symbol table.
std::vector<std::string> defined_dynamic_symbols(const std::string& output) {
    std::vector<std::string> names;
    std::istringstream lines(output);
    std::string address, type, name;
    while (lines >> address >> type >> name) names.push_back(name);
    return names;
}

TEST(CoreSymbols, AreTheLibretroEntryPointsAlone) {
    const ProgramResult listed =
        run_program(std::string(TORVEX_NM) + " -D --defined-only '" + TORVEX_LIBRETRO_CORE + "'");
    ASSERT_EQ(listed.status, 0) << listed.output;
    const std::vector<std::string> names = defined_dynamic_symbols(listed.output);
    EXPECT_NE(std::find(names.begin(), names.end(), "retro_run"), names.end()) << listed.output;
    for (const std::string& name : names) EXPECT_TRUE(name.starts_with("retro_")) << name;
}

}  // namespace
}  // namespace libretro_core_symbols_test
