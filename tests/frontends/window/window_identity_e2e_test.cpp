// The program's window as the desktop sees it, read back with xprop from a
// private X server: its class, its process and machine, its title and its
// icon.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/window/window_icon.hpp"
#include "support/x_session.hpp"

namespace window_identity_e2e {
namespace {

using namespace program_e2e;

constexpr milliseconds TOOL_TIMEOUT{5000};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What follows "NAME = " on the line of NAME in xprop's output; empty when
// there is no such line.
std::string value_of(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name + " = ", 0) == 0) return line.substr(name.size() + 3);
    }
    return "";
}

// A program of the build with its arguments, run by the emulator when the
// build is for another machine.
std::vector<std::string> build_tool(const char* tool, const std::string& argument) {
    std::istringstream emulator(TORVEX_EMULATOR);
    std::vector<std::string> argv{std::istream_iterator<std::string>(emulator), std::istream_iterator<std::string>()};
    argv.insert(argv.end(), {tool, argument});
    return argv;
}

// The picture of one size in the window's icon property.
std::vector<uint32_t> property_picture(uint32_t side) {
    const uint32_t* item = std::begin(window_icon::NET_WM_ICON);
    const uint32_t* const end = std::end(window_icon::NET_WM_ICON);
    while (end - item >= 2) {
        const std::size_t count = std::size_t{item[0]} * item[1];
        if (item[0] == side) return {item + 2, item + 2 + count};
        item += 2 + count;
    }
    return {};
}

std::vector<unsigned long> numbers_in(const std::string& list) {
    std::vector<unsigned long> numbers;
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) numbers.push_back(std::stoul(item));
    return numbers;
}

class WindowIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
        ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR}))
            << "no window; the program wrote:\n" << x.program_output();
        const ProcessEnd search = tool({"xdotool", "search", "--onlyvisible", "--name", "^Torvex$"});
        ASSERT_EQ(search.status, 0) << search.output;
        window = search.output.substr(0, search.output.find('\n'));
    }

    void TearDown() override {
        if (!x.tap("Escape")) return;
        const ProcessEnd end = x.wait_for_exit();
        EXPECT_EQ(end.status, 0) << end.output;
    }

    ProcessEnd tool(const std::vector<std::string>& argv) {
        ChildProcess child;
        if (!child.start(argv, x.display(), logs.path(), logs.path() / "tool.out")) return {};
        return child.wait_for_exit(TOOL_TIMEOUT);
    }

    // xprop's output for the window: the properties the arguments name.
    std::string properties(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"xprop", "-id", window, "-notype"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const ProcessEnd shown = tool(argv);
        EXPECT_EQ(shown.status, 0) << shown.output;
        return shown.output;
    }

    XSession x;
    TempFolder logs;
    std::string window;
};

TEST_F(WindowIdentityTest, TheWindowsClassIsTorvexAndItsTitleStaysTorvex) {
    const std::string shown = properties({"WM_CLASS", "WM_NAME"});
    EXPECT_EQ(value_of(shown, "WM_CLASS"), "\"torvex\", \"Torvex\"") << shown;
    EXPECT_EQ(value_of(shown, "WM_NAME"), "\"Torvex\"") << shown;
}

// Only one child of this test runs the program: the one the window names.
TEST_F(WindowIdentityTest, TheWindowNamesTheProgramsProcessAndMachine) {
    const std::string shown = properties({"_NET_WM_PID", "WM_CLIENT_MACHINE"});
    const std::string pid = value_of(shown, "_NET_WM_PID");
    ASSERT_FALSE(pid.empty()) << shown;
    const std::string stat = read_file("/proc/" + pid + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    EXPECT_EQ(parent, getpid()) << "process " << pid << " is no child of the test";
    const std::string command_line = read_file("/proc/" + pid + "/cmdline");
    EXPECT_NE(command_line.find(TORVEX_PROGRAM), std::string::npos) << "process " << pid << " runs " << command_line;

    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string quoted_host = std::string(1, '"').append(host).append(1, '"');
    EXPECT_EQ(value_of(shown, "WM_CLIENT_MACHINE"), quoted_host) << shown;
}

TEST_F(WindowIdentityTest, TheWindowShowsTheProjectsIconInEverySize) {
    // Every item a number, not xprop's drawing of the icon.
    const std::string shown = properties({"-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    const std::vector<unsigned long> icon = numbers_in(value_of(shown, "_NET_WM_ICON"));
    EXPECT_EQ(icon, std::vector<unsigned long>(std::begin(window_icon::NET_WM_ICON), std::end(window_icon::NET_WM_ICON)));
}

// The hints carry the icon for the desktops that read no _NET_WM_ICON: the
// largest size, its transparent pixels masked.
TEST_F(WindowIdentityTest, TheWindowsHintsCarryTheProjectsIcon) {
    const ProcessEnd shown = tool(build_tool(TORVEX_WINDOW_ICON_PIXMAP, window));
    ASSERT_EQ(shown.status, 0) << shown.output;
    const std::vector<uint32_t> expected = property_picture(64);
    ASSERT_EQ(expected.size(), 64u * 64u);
    std::istringstream words(shown.output);
    int width = 0, height = 0;
    words >> width >> height;
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 64);
    int differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string word;
        words >> word;
        char colour[8];
        if (expected[i] >> 24 == 0) {
            std::snprintf(colour, sizeof colour, "-");
        } else {
            std::snprintf(colour, sizeof colour, "%06X", expected[i] & 0xFFFFFF);
        }
        if (word != colour && differing++ < 5) ADD_FAILURE() << "pixel " << i << " is " << word << ", not " << colour;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace window_identity_e2e
