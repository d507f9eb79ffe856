// No variable of the project lies in the global namespace: every datum in a
// writable section that the libraries, the programs and the libretro core
// define is inside a namespace (the layers' torvex, a front end's or a
// tool's own, an anonymous one) or is a function's static, as nm names it.
// The C and C++ runtime's own data (names the implementation reserves, with
// a leading '_', and the compiler's, with a '.') are not the project's.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.hpp"

namespace global_names_test {
namespace {

// nm's classes of data: uninitialised (b, B), initialised (d, D), weak (V)
// and unique (u), which constants can be as well, hence the section.
bool is_data_class(std::string_view kind) {
    return kind.size() == 1 && std::string_view("bBdDVu").find(kind[0]) != std::string_view::npos;
}

// The relocated constants (vtables, typeinfo, tables of pointers) are read
// only once loaded.
bool is_writable_section(std::string_view section) {
    if (section.starts_with(".data.rel.ro")) return false;
    return section.starts_with(".data") || section.starts_with(".bss") || section.starts_with(".tdata") ||
           section.starts_with(".tbss");
}

// Whether a "::" outside the brackets of the name's templates, arguments
// and lambdas puts it in a namespace, a class or a function.
bool is_qualified(std::string_view name) {
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
        if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
        if (depth == 0 && name.substr(i, 2) == "::") return true;
    }
    return false;
}

bool is_the_runtimes(std::string_view name) {
    return name.starts_with('_') || name.find('.') != std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The data in a writable section of a listing of nm's System V format:
// NAME|VALUE|CLASS|TYPE|SIZE|LINE|SECTION a symbol.
std::vector<std::string> writable_data(const std::string& listing) {
    std::vector<std::string> found;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string_view> fields;
        std::string_view rest = line;
        for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
            fields.push_back(trimmed(rest.substr(0, bar)));
        fields.push_back(trimmed(rest));
        if (fields.size() != 7) continue;
        if (is_data_class(fields[2]) && is_writable_section(fields[6])) found.emplace_back(fields[0]);
    }
    return found;
}

std::vector<std::string> global_variables(const std::string& listing) {
    std::vector<std::string> found;
    for (const std::string& name : writable_data(listing))
        if (!is_qualified(name) && !is_the_runtimes(name)) found.push_back(name);
    return found;
}

// A made-up listing: the first five are variables in the global namespace.
constexpr char MADE_UP_LISTING[] = R"(
Symbols from made_up.o:

Name                  Value            Class Type   Size             Line Section

frame_skip          |0000000000000000|   D  |OBJECT|0000000000000004|     |.data
rom_dir[abi:cxx11]  |0000000000000020|   B  |OBJECT|0000000000000020|     |.bss
paused              |0000000000000000|   b  |OBJECT|0000000000000001|     |.bss
reports_kept        |0000000000000000|   u  |OBJECT|0000000000000008|     |.bss.reports_kept
slot<torvex::Cpu>   |0000000000000000|   V  |OBJECT|0000000000000008|     |.bss._Z4slotIN6torvex3CpuEE
torvex::frame_skip  |0000000000000004|   D  |OBJECT|0000000000000004|     |.data
(anonymous namespace)::x|0000000000000008|   b  |OBJECT|0000000000000004|     |.bss
count_calls()::calls|000000000000000c|   b  |OBJECT|0000000000000004|     |.bss
guard variable for settings()::table|0000000000000010|   b  |OBJECT|0000000000000008|     |.bss
vtable for Reader   |0000000000000000|   V  |OBJECT|0000000000000020|     |.data.rel.ro._ZTV6Reader
typeinfo for Reader |0000000000000000|   V  |OBJECT|0000000000000010|     |.data.rel.ro._ZTI6Reader
TEXT_BANNER         |0000000000000000|   u  |OBJECT|0000000000000010|     |.rodata.TEXT_BANNER
reset_machine()     |0000000000000000|   T  |  FUNC|0000000000000010|     |.text
__dso_handle        |0000000000000000|   D  |OBJECT|                |     |.data
completed.0         |0000000000000018|   b  |OBJECT|0000000000000001|     |.bss
)";

TEST(GlobalNamesTest, TheRuleFindsTheVariablesOutsideEveryNamespaceAlone) {
    EXPECT_EQ(global_variables(MADE_UP_LISTING), (std::vector<std::string>{"frame_skip", "rom_dir[abi:cxx11]", "paused",
                                                                           "reports_kept", "slot<torvex::Cpu>"}));
}

// The libraries and the objects of the programs and of the core, as listed
// by the build: torvex::mem, the machine's memory image, is among them.
TEST(GlobalNamesTest, NoVariableOfTheProjectIsInTheGlobalNamespace) {
    const ProgramResult listed =
        run_program(std::string(TORVEX_NM) + " -C --defined-only -f sysv" + TORVEX_NAMED_FILES);
    ASSERT_EQ(listed.status, 0) << listed.output.substr(0, 2000);
    const std::vector<std::string> data = writable_data(listed.output);
    EXPECT_NE(std::find(data.begin(), data.end(), "torvex::mem"), data.end());
    std::string globals;
    for (const std::string& name : global_variables(listed.output)) globals += " " + name;
    EXPECT_EQ(globals, "");
}

}  // namespace
}  // namespace global_names_test
