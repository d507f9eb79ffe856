// A start from a desktop's menu, end to end: the installed tree's desktop
// entry run as a launcher runs it (its Exec line with no file, the field
// codes dropped, in the home folder, with no terminal), in a private X
// server. The program finds the installed board-test set itself and keeps
// its files in the player's data folder, never in the home folder; a
// start-up that fails says so in the window as on the console, until a key
// or the close button ends it with the failure's status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "core/torvex.hpp"
#include "frontends/window/program_texts.hpp"
#include "frontends/window/window_files.hpp"
#include "services/formatted_text.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"

namespace desktop_start_e2e {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using namespace program_e2e;
using test_support::formatted;
using test_support::PrintTo;

// Long enough for a machine that runs slowly, as one under load does.
constexpr milliseconds PAGE_TIMEOUT{10000};
constexpr milliseconds WINDOW_POLL_STEP{50};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command of an entry's Exec line as a launcher given no file runs it:
// its words with the field codes of files and addresses left out.
std::vector<std::string> launched_command(const fs::path& entry) {
    std::istringstream lines(read_text(entry));
    std::string line;
    while (std::getline(lines, line) && line.rfind("Exec=", 0) != 0) {
    }
    std::istringstream words(line.substr(std::string("Exec=").size()));
    std::vector<std::string> command;
    for (std::string word; words >> word;) {
        if (word != "%f" && word != "%F" && word != "%u" && word != "%U") command.push_back(word);
    }
    return command;
}

// What `cmake --install` puts in a prefix of its own, removed at the end.
class InstalledTree {
public:
    InstalledTree() {
        const ProgramResult installed = run_program(std::string("'") + TORVEX_CMAKE + "' --install '" +
                                                    TORVEX_BUILD_DIR + "' --prefix '" + prefix().string() + "'");
        installed_ = installed.status == 0;
        log_ = installed.output;
    }

    bool installed() const { return installed_; }
    const std::string& log() const { return log_; }
    fs::path prefix() const { return folder_.path() / "prefix"; }

private:
    TempFolder folder_;
    bool installed_ = false;
    std::string log_;
};

TEST(DesktopStartTest, EntryRunsTheInstalledBoardTestAndKeepsItsFilesInTheDataFolder) {
    InstalledTree tree;
    ASSERT_TRUE(tree.installed()) << tree.log();
    const fs::path entry = tree.prefix() / "share/applications/torvex.desktop";
    const ProgramResult validation = run_program("desktop-file-validate '" + entry.string() + "'");
    EXPECT_EQ(validation.status, 0) << validation.output;
    EXPECT_EQ(validation.output, "");
    std::vector<std::string> command = launched_command(entry);
    ASSERT_FALSE(command.empty()) << "the entry has no Exec line";
    EXPECT_EQ(read_text(entry).find("MimeType="), std::string::npos) << "the entry opens folders";

    TempFolder people;
    const fs::path home = people.path() / "home", data = people.path() / "data";
    fs::create_directory(home);
    XSession x;
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    const fs::path program = tree.prefix() / "bin" / command.front();
    command.erase(command.begin());
    ASSERT_TRUE(x.start_program_at(program, home, command,
                                   {.environment = {"HOME=" + home.string(), "XDG_DATA_HOME=" + data.string()}}))
        << "no window; the program wrote:\n"
        << x.program_output();

    const fs::path state = data / "torvex" / "torvex-0.state";
    const FileStamp no_state = stamp_of(state);
    ASSERT_TRUE(x.tap("F7"));
    EXPECT_TRUE(wait_for_new_file(state, no_state)) << "F7 wrote no " << state;
    EXPECT_EQ(fs::file_size(state), STATE_BYTES);
    ASSERT_TRUE(x.tap("Escape"));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0) << end.output;
    EXPECT_EQ(end.output.substr(0, start_up_text().size()), start_up_text()) << "the installed set was not read";
    EXPECT_TRUE(fs::is_empty(home)) << "the program wrote in the home folder";
}

struct PageEnd {
    const char* name;
    std::function<bool(XSession&)> end;
};

class FailurePageTest : public ::testing::TestWithParam<PageEnd> {};

// Which pixels are white, row by row, over the picture's 320 x 240.
std::vector<bool> page_ink(const char* text) {
    std::vector<uint8_t> pixels(PICTURE_WIDTH * PICTURE_HEIGHT, 1);
    Surface screen{pixels.data(), PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_WIDTH};
    show_text_page(screen, text);
    std::vector<bool> ink;
    for (uint8_t p : pixels) ink.push_back(p == WHITE_ENTRY);
    return ink;
}

std::vector<bool> window_ink(const WindowPicture& window) {
    std::vector<bool> ink;
    if (!window.loaded || window.width != PICTURE_WIDTH || window.height != PICTURE_HEIGHT) return ink;
    constexpr std::array<uint8_t, 3> WHITE{255, 255, 255};
    for (int y = 0; y < PICTURE_HEIGHT; ++y)
        for (int x = 0; x < PICTURE_WIDTH; ++x) ink.push_back(window.at(x, y) == WHITE);
    return ink;
}

// Standard error goes to a file, as from a desktop's menu; the window then
// shows the console's text of the failure, file, message and folder.
TEST_P(FailurePageTest, ShowsTheMissingFileInTheWindowUntilItEndsTheProgramWithTheFailuresStatus) {
    RomFixture roms;
    roms.remove_file(7);
    roms.write();
    XSession x;
    ASSERT_TRUE(x.server_ready()) << "Xvfb did not start";
    ASSERT_TRUE(x.start_program({"-dir", roms.dir().string()})) << "no window; the program wrote:\n"
                                                                << x.program_output();
    const std::string failure = "T-7.ROM\n" + std::string(TEXT_ROM_NOT_FOUND) + "\n" +
                                formatted(TEXT_ROM_FOLDER_SEARCHED, roms.dir().c_str());
    const std::vector<bool> want = page_ink(failure.c_str());
    const fs::path shown = x.work_folder() / "window.ppm";
    EXPECT_TRUE(poll_until(PAGE_TIMEOUT, WINDOW_POLL_STEP, [&] {
        return x.save_window_pixels(shown) && window_ink(load_window_picture(shown)) == want;
    })) << "the window did not show:\n"
        << failure;
    ASSERT_TRUE(GetParam().end(x));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the page stayed";
    EXPECT_EQ(end.status, 255);
    EXPECT_NE(end.output.find(failure), std::string::npos) << end.output;
}

INSTANTIATE_TEST_SUITE_P(Ends, FailurePageTest,
                         ::testing::Values(PageEnd{"Key", [](XSession& x) { return x.tap("space"); }},
                                           PageEnd{"CloseButton", [](XSession& x) { return x.request_close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_start_e2e
