// The layers of src/: each folder includes only itself and the folders below
// it, and the lowest ones (the interpreter, the board, the video and the
// texts) report to their callers instead of printing or ending the program.
// The graphics library and the X library are the window's: only its folder,
// the tool that reads the library's font and the bench of its palette wait
// include them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layers/source_text.hpp"

namespace layering_test {
namespace {

namespace fs = std::filesystem;
using layers_test::contents;
using layers_test::without_comments;

// The folders each folder of src/ may include from.
const std::map<std::string, std::set<std::string>> MAY_INCLUDE = {
    {"common", {"common"}},
    {"cpu", {"cpu"}},
    {"machine", {"cpu", "machine"}},
    {"video", {"cpu", "machine", "video"}},
    {"core", {"cpu", "machine", "video", "core"}},
    {"services", {"common", "cpu", "machine", "video", "core", "services"}},
};

// The folders whose code never prints, exits or aborts.
const std::set<std::string> QUIET = {"common", "cpu", "machine", "video", "core"};

// The includes of a file of FOLDER that reach a folder it may not include.
std::vector<std::string> upward_includes(const std::string& folder, const std::string& text) {
    static const std::regex include(R"re(#include\s+"([^"/]+)/[^"]*")re");
    std::vector<std::string> found;
    const auto allowed = MAY_INCLUDE.find(folder);
    for (std::sregex_iterator i(text.begin(), text.end(), include), end; i != end; ++i) {
        const std::string target = (*i)[1];
        if (allowed == MAY_INCLUDE.end() || allowed->second.count(target) == 0) found.push_back((*i)[0]);
    }
    return found;
}

// The calls that print or end the program, outside comments.
std::vector<std::string> loud_calls(const std::string& text) {
    static const std::regex call(
        R"(\b(printf|fprintf|vprintf|puts|fputs|putchar|fputc|perror|exit|_Exit|quick_exit|abort)\s*\(|\bstd::c(out|err)\b)");
    std::vector<std::string> found;
    const std::string code = without_comments(text);
    for (std::sregex_iterator i(code.begin(), code.end(), call), end; i != end; ++i) found.push_back((*i)[0]);
    return found;
}

// Where the graphics library's, its PNG reader's and the X library's headers
// may be included, from the top of the sources.
const std::vector<std::string> WINDOW_LIBRARY_PLACES = {"frontends/window/", "tools/glyphs/", "tools/bench/palette_wait.cpp"};

// The includes of those headers, outside comments.
std::vector<std::string> window_library_includes(const std::string& text) {
    static const std::regex include(R"re(#include\s*<(allegro|loadpng|X11/)[^>]*>)re");
    std::vector<std::string> found;
    const std::string code = without_comments(text);
    for (std::sregex_iterator i(code.begin(), code.end(), include), end; i != end; ++i) found.push_back((*i)[0]);
    return found;
}

TEST(Layering, EveryFolderOfTheSourcesIsALayer) {
    for (const auto& entry : fs::directory_iterator(fs::path(TORVEX_SOURCE_DIR) / "src")) {
        EXPECT_TRUE(MAY_INCLUDE.count(entry.path().filename().string())) << entry.path() << " has no place in the layers";
    }
}

TEST(Layering, NoSourceIncludesALayerAboveItsOwn) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TORVEX_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), fs::path(TORVEX_SOURCE_DIR) / "src").begin()->string();
        const std::string text = contents(entry.path());
        ++files;
        for (const std::string& line : upward_includes(folder, text)) ADD_FAILURE() << entry.path() << ": " << line;
        if (QUIET.count(folder) == 0) continue;
        for (const std::string& call : loud_calls(text)) ADD_FAILURE() << entry.path() << " calls " << call;
    }
    EXPECT_GT(files, 50) << "the sources were not found";
}

TEST(Layering, OnlyTheWindowIncludesTheGraphicsAndTheXLibraries) {
    const fs::path top(TORVEX_SOURCE_DIR);
    int files = 0;
    for (const char* folder : {"src", "frontends", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const std::string place = fs::relative(entry.path(), top).generic_string();
            const bool allowed = std::any_of(WINDOW_LIBRARY_PLACES.begin(), WINDOW_LIBRARY_PLACES.end(),
                                             [&](const std::string& start) { return place.starts_with(start); });
            if (allowed) continue;
            for (const std::string& line : window_library_includes(contents(entry.path())))
                ADD_FAILURE() << place << ": " << line;
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found";
}

// The rules themselves, on made-up sources.
struct RuleCase {
    const char* name;
    std::string folder, text;
    std::size_t upward, loud;
};

class LayeringRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LayeringRules, FindWhatRunsUpwardAndWhatPrints) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(upward_includes(c.folder, c.text).size(), c.upward);
    EXPECT_EQ(loud_calls(c.text).size(), c.loud);
}

struct LibraryIncludeCase {
    const char* name;
    std::string text;
    std::size_t includes;
};

class WindowLibraryRule : public ::testing::TestWithParam<LibraryIncludeCase> {};

TEST_P(WindowLibraryRule, FindsTheIncludesOfTheWindowsLibraries) {
    EXPECT_EQ(window_library_includes(GetParam().text).size(), GetParam().includes);
}

INSTANTIATE_TEST_SUITE_P(
    MadeUp, WindowLibraryRule,
    ::testing::Values(LibraryIncludeCase{"GraphicsLibrary", "#include <allegro.h>\n", 1},
                      LibraryIncludeCase{"PngReaderAndXLibrary", "#include <loadpng.h>\n#include <X11/Xlib.h>\n", 2},
                      LibraryIncludeCase{"InAComment", "// #include <allegro.h>\n", 0},
                      LibraryIncludeCase{"OtherSystemHeaders", "#include <cstdio>\n#include <zlib.h>\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    MadeUp, LayeringRules,
    ::testing::Values(
        RuleCase{"CpuIncludingTheMachine", "cpu", "#include \"cpu/state.hpp\"\n#include \"machine/bank.hpp\"\n", 1, 0},
        RuleCase{"MachineIncludingTheTexts", "machine", "#include \"common/console_texts.hpp\"\n", 1, 0},
        RuleCase{"VideoIncludingTheEmulator", "video", "#include  \"services/pictures/picture.hpp\"\n", 1, 0},
        RuleCase{"ServicesIncludingTheWindow", "services", "#include \"frontends/window/display.hpp\"\n", 1, 0},
        RuleCase{"SystemHeadersAreNoLayer", "cpu", "#include <cstdio>\n#include \"state.hpp\"\n", 0, 0},
        RuleCase{"PrintingAndExiting", "cpu", "std::printf(\"%d\", 1);\nputs(\"x\");\nstd::exit (1);\nstd::cerr << 1;\n", 0, 4},
        RuleCase{"FormattingIntoABufferAndComments", "machine",
                 "std::snprintf(b, 4, \"%d\", 1); // printf(\"no\")\nint exits = 0; quit_program();\n", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layering_test
