// The graphics library and the X library are the window's alone: the
// headless runner, the libretro core and the disassembler need neither, as
// the dynamic section of each says (its NEEDED entries, read by readelf).
// The window's program, which needs both, shows the reading finds them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "support/run_program.hpp"

namespace linked_libraries_test {
namespace {

using test_support::PrintTo;

// The libraries a program or a library of the build needs; empty when its
// dynamic section cannot be read.
std::vector<std::string> needed_libraries(const std::string& file) {
    const ProgramResult r = run_program("readelf -d '" + file + "'");
    std::vector<std::string> needed;
    if (r.status != 0) return needed;
    static const std::regex entry(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    for (std::sregex_iterator i(r.output.begin(), r.output.end(), entry), end; i != end; ++i) needed.push_back((*i)[1]);
    return needed;
}

bool is_window_library(const std::string& library) {
    return library.starts_with("liballeg") || library.starts_with("libloadpng") || library.starts_with("libX11");
}

struct LinkedCase {
    const char* name;
    const char* file;
    bool window;  // whether it is the window's, and needs the graphics library
};

class LinkedLibrariesTest : public ::testing::TestWithParam<LinkedCase> {};

TEST_P(LinkedLibrariesTest, OnlyTheWindowNeedsTheGraphicsLibrary) {
    const std::vector<std::string> needed = needed_libraries(GetParam().file);
    ASSERT_FALSE(needed.empty()) << GetParam().file << ": no dynamic section read";
    std::vector<std::string> window_libraries;
    for (const std::string& library : needed)
        if (is_window_library(library)) window_libraries.push_back(library);
    if (GetParam().window) {
        EXPECT_FALSE(window_libraries.empty()) << GetParam().file;
    } else {
        EXPECT_EQ(window_libraries, std::vector<std::string>{}) << GetParam().file;
    }
}

INSTANTIATE_TEST_SUITE_P(Products, LinkedLibrariesTest,
                         ::testing::Values(LinkedCase{"HeadlessRunner", TORVEX_HEADLESS_FILE, false},
                                           LinkedCase{"LibretroCore", TORVEX_LIBRETRO_FILE, false},
                                           LinkedCase{"Disassembler", TORVEX_DIS_FILE, false},
                                           LinkedCase{"WindowProgram", TORVEX_PROGRAM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace linked_libraries_test
