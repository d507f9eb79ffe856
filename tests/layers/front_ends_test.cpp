// The front ends' edge. Each front end (a folder of frontends/) includes,
// besides its own folder, only the core's public header, the services and
// the common pieces; what it reaches through the services' headers reaches
// the core only through that header; and the header gives the world no
// variable of the machine's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layers/source_text.hpp"

namespace front_ends_test {
namespace {

namespace fs = std::filesystem;
using layers_test::contents;
using layers_test::without_comments;

// Judges source files by their text alone, without compiling them. Quoted includes are taken from
// a text stripped of its comments; one rule then checks a file's direct includes against the
// allowed prefixes, and another follows them from header to header. A third rule looks for extern
// declarations in the same stripped text. The tests run these rules over the tree at
// TORVEX_SOURCE_DIR, then over made-up texts and a small temporary tree that show what each rule
// finds and passes. Headers are compared by name as written, so the public one must be included by
// exactly this spelling.
const std::string PUBLIC_HEADER = "core/torvex.hpp";


// The project's headers a text includes, by the names it gives them.
std::vector<std::string> project_includes(const std::string& text) {
    // Includes in angle brackets do not match. The raw string needs its own delimiter because the
    // pattern itself holds a bracket followed by a quote, which would end a plain one.
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    // Kept in a variable because the regex iterators point into it while the loop runs.
    const std::string code = without_comments(text);
    std::vector<std::string> names;
    for (std::sregex_iterator i(code.begin(), code.end(), include), end; i != end; ++i) names.push_back((*i)[1]);
    return names;
}

// The includes of a file of FRONT_END that it may not make.
std::vector<std::string> forbidden_includes(const std::string& front_end, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& name : project_includes(text)) {
        // The closing slash of each prefix makes it match a whole folder name. A file of "window"
        // may include "frontends/window/display.hpp", but "frontends/headless/outputs.hpp" is
        // returned, and so is a bare "display.hpp" without its folder.
        const bool allowed = name == PUBLIC_HEADER || name.starts_with("common/") || name.starts_with("services/") ||
                             name.starts_with("frontends/" + front_end + "/");
        if (!allowed) found.push_back(name);
    }
    return found;
}

// Where an include leads in the tree at TOP: from src first, then from the
// top; nothing for a header the build makes.
std::optional<fs::path> resolved(const fs::path& top, const std::string& name) {
    for (const fs::path& root : {top / "src", top}) {
        if (fs::is_regular_file(root / name)) return root / name;
    }
    return std::nullopt;
}

// The headers of the core's inside (its layers below the public header) that
// FILE reaches by any chain of includes but through the public header.
std::set<std::string> inner_headers_reached(const fs::path& top, const fs::path& file) {
    // The public header's own name fits this pattern too, so it has to be skipped before the match
    // is tried.
    static const std::regex inner("^(cpu|machine|video|core)/.*");
    // seen holds each name once it is met, which ends the walk when headers include each other in
    // a circle.
    std::set<std::string> reached, seen;
    std::vector<fs::path> to_read{file};
    while (!to_read.empty()) {
        const fs::path next = to_read.back();
        to_read.pop_back();
        for (const std::string& name : project_includes(contents(next))) {
            // The public header is passed over unread, so what lies behind it does not count by
            // this way. The same inner header still counts when another chain reaches it.
            if (name == PUBLIC_HEADER || !seen.insert(name).second) continue;
            const std::optional<fs::path> path = resolved(top, name);
            // A name with no file in the tree is dropped before the match, so it is neither
            // reported nor followed.
            if (!path) continue;
            if (std::regex_match(name, inner)) reached.insert(name);
            // Inner headers are followed as well, so those they include in turn are reported with
            // them.
            to_read.push_back(*path);
        }
    }
    return reached;
}

// The variables a text declares for other files to use.
std::vector<std::string> globals_declared(const std::string& text) {
    // The match must get from extern to a semicolon without meeting a brace or an opening bracket.
    // "extern int32_t frame_skip;" fits, while "extern void f(int);" does not, because of its
    // bracket. The lookahead turns away C linkage.
    static const std::regex declaration(R"(\bextern\s+(?!"C")[^;{(]*;)");
    const std::string code = without_comments(text);
    std::vector<std::string> found;
    for (std::sregex_iterator i(code.begin(), code.end(), declaration), end; i != end; ++i) found.push_back((*i)[0]);
    return found;
}

struct FrontEndFile {
    std::string front_end;
    fs::path path;
};

// The folder directly below frontends/ names the front end, also for files deeper down. Each entry
// there has to be a folder, as the recursive iterator throws on a plain file.
std::vector<FrontEndFile> front_end_files() {
    std::vector<FrontEndFile> files;
    for (const auto& folder : fs::directory_iterator(fs::path(TORVEX_SOURCE_DIR) / "frontends")) {
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp")) {
                files.push_back({folder.path().filename().string(), entry.path()});
            }
        }
    }
    return files;
}

TEST(FrontEnds, IncludeOfTheLayersBelowOnlyThePublicHeadersAndTheCommonPieces) {
    const std::vector<FrontEndFile> files = front_end_files();
    for (const FrontEndFile& file : files) {
        for (const std::string& name : forbidden_includes(file.front_end, contents(file.path))) {
            ADD_FAILURE() << file.path << " includes " << name;
        }
    }
    // Without a lower bound, a walk that found hardly any files would pass with nothing checked.
    EXPECT_GT(files.size(), 20u) << "the front ends were not found";
}

TEST(FrontEnds, ReachTheCoreOnlyThroughItsPublicHeader) {
    for (const FrontEndFile& file : front_end_files()) {
        for (const std::string& name : inner_headers_reached(TORVEX_SOURCE_DIR, file.path)) {
            ADD_FAILURE() << file.path << " reaches " << name;
        }
    }
}

TEST(PublicHeader, AndWhatItIncludesDeclareNoVariable) {
    const fs::path top(TORVEX_SOURCE_DIR);
    std::vector<fs::path> headers{top / "src" / PUBLIC_HEADER};
    // Goes one level deep: only what the public header includes itself is added, and each name is
    // looked up below src. The list of names is complete before the loop starts, so adding to
    // headers does not disturb it.
    for (const std::string& name : project_includes(contents(headers.front()))) {
        headers.push_back(top / "src" / name);
    }
    for (const fs::path& header : headers) {
        ASSERT_TRUE(fs::is_regular_file(header)) << header;
        for (const std::string& declaration : globals_declared(contents(header))) {
            ADD_FAILURE() << header << " declares " << declaration;
        }
    }
}

// The rules themselves, on made-up sources.
struct IncludeCase {
    const char* name;
    std::string front_end, text;
    std::vector<std::string> forbidden;
};

class FrontEndIncludeRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(FrontEndIncludeRule, FindsTheIncludesBelowThePublicHeaders) {
    EXPECT_EQ(forbidden_includes(GetParam().front_end, GetParam().text), GetParam().forbidden);
}

// Of core/ only the public header passes, so "core/machine_state.hpp" is forbidden although it
// lies in the same folder. Expected names stand in the order of the text, since the lists are
// compared as vectors. GoogleTest needs the case names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    MadeUp, FrontEndIncludeRule,
    ::testing::Values(
        IncludeCase{"ThePublicHeadersAndItsOwnFolder", "window",
                    "#include \"core/torvex.hpp\"\n#include \"services/session/run.hpp\"\n"
                    "#include \"common/excerpt.hpp\"\n#include \"frontends/window/display.hpp\"\n#include <cstdio>\n",
                    {}},
        IncludeCase{"TheInterpreter", "headless", "#include \"cpu/cpu.hpp\"\n", {"cpu/cpu.hpp"}},
        IncludeCase{"AnotherHeaderOfTheCore", "libretro", "#include \"core/machine_state.hpp\"\n",
                    {"core/machine_state.hpp"}},
        IncludeCase{"AnotherFrontEnd", "window", "#include \"frontends/headless/outputs.hpp\"\n",
                    {"frontends/headless/outputs.hpp"}},
        IncludeCase{"ADevelopersTool", "headless", "#include \"tools/bench/benches.hpp\"\n",
                    {"tools/bench/benches.hpp"}},
        IncludeCase{"TheWebPagesOwnFolderAndTheServices", "web",
                    "#include \"frontends/web/web_input.hpp\"\n#include \"services/session/rom_given.hpp\"\n", {}},
        IncludeCase{"TheWebPageReachingTheInterpreter", "web", "#include \"cpu/cpu.hpp\"\n", {"cpu/cpu.hpp"}},
        IncludeCase{"TheWebPageIncludingItsBenchLoop", "web", "#include \"tools/bench/cpu_timing.hpp\"\n",
                    {"tools/bench/cpu_timing.hpp"}},
        IncludeCase{"InAComment", "window", "// #include \"video/frame.hpp\"\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GlobalCase {
    const char* name;
    std::string text;
    std::size_t declared;
};

class GlobalDeclarationRule : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(GlobalDeclarationRule, FindsTheVariablesDeclaredForOthers) {
    EXPECT_EQ(globals_declared(GetParam().text).size(), GetParam().declared);
}

// The square brackets of an array do not stop the match, and the commented declaration is gone
// before the search.
INSTANTIATE_TEST_SUITE_P(
    MadeUp, GlobalDeclarationRule,
    ::testing::Values(GlobalCase{"AVariable", "extern int32_t frame_skip;\n", 1},
                      GlobalCase{"AnArray", "extern const char names[18][13];\n", 1},
                      GlobalCase{"CLinkage", "extern \"C\" {\nvoid f();\n}\n", 0},
                      GlobalCase{"InAComment", "// extern bool paused;\n", 0},
                      GlobalCase{"ConstantsAndFunctions", "inline constexpr int X = 1;\nvoid f(int x);\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A services header that includes the core's inside is found through it.
TEST(FrontEnds, AnInnerHeaderBehindAServicesHeaderIsFound) {
    // The process id keeps test processes running at the same time out of each other's tree.
    const fs::path top = fs::temp_directory_path() / ("torvex-front-ends-" + std::to_string(::getpid()));
    fs::create_directories(top / "src" / "services");
    fs::create_directories(top / "src" / "cpu");
    fs::create_directories(top / "src" / "core");
    fs::create_directories(top / "frontends" / "window");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are read below.
    std::ofstream(top / "src" / "cpu" / "state.hpp") << "#pragma once\n";
    std::ofstream(top / "src" / "core" / "torvex.hpp") << "#include \"cpu/state.hpp\"\n";
    std::ofstream(top / "src" / "services" / "run.hpp") << "#include \"core/torvex.hpp\"\n";
    std::ofstream(top / "src" / "services" / "leak.hpp") << "#include \"services/run.hpp\"\n#include \"cpu/state.hpp\"\n";
    const fs::path clean = top / "frontends" / "window" / "clean.cpp";
    const fs::path leaking = top / "frontends" / "window" / "leaking.cpp";
    std::ofstream(clean) << "#include \"services/run.hpp\"\n";
    std::ofstream(leaking) << "#include \"services/leak.hpp\"\n";
    // clean.cpp leads to services/run.hpp and from there to the public header, where the walk
    // stops, so cpu/state.hpp is not met.
    EXPECT_EQ(inner_headers_reached(top, clean), std::set<std::string>{});
    // leak.hpp includes the same run.hpp but also names cpu/state.hpp itself, and that second way
    // is the one reported.
    EXPECT_EQ(inner_headers_reached(top, leaking), std::set<std::string>{"cpu/state.hpp"});
    // Reached even when a comparison above fails, since EXPECT_EQ does not leave the test.
    fs::remove_all(top);
}

}  // namespace
}  // namespace front_ends_test
