// Where a start without -dir finds its ROM set: the folder it started in,
// then the player's data folder's roms ($XDG_DATA_HOME/torvex/roms, or
// ~/.local/share/torvex/roms), then the board-test set installed beside the
// program (or the build's); a set found after the first is played in the
// data folder, which is made when missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "services/formatted_text.hpp"
#include "services/session/board_test_places.hpp"
#include "services/session/messages.hpp"
#include "services/session/rom_set_search.hpp"
#include "support/case_names.hpp"
#include "support/written_text.hpp"
#include "support/x_session.hpp"

namespace rom_set_search_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using test_support::PrintTo;

// The folders of a case, below a temporary one.
constexpr char WORKING[] = "work";
constexpr char PROGRAM[] = "prefix/bin";

// A name of the set, in a case the set's own names differ from.
void put_rom_file(const fs::path& folder, const char* name = "t-9.rom") {
    fs::create_directories(folder);
    std::ofstream(folder / name) << "rom";
}

enum class Holder { None, Working, Data, Installed, Built };

struct SearchCase {
    const char* name;
    const char* xdg_data_home;  // below the temporary folder when it starts with '/', as given otherwise; or unset
    const char* home;           // below the temporary folder; or unset
    std::vector<Holder> holders;
    Holder found;                        // None: no folder holds one, the working folder is read
    std::vector<Holder> searched;        // the folders named when the load fails
    std::string data_folder;             // below the temporary folder; empty for none
    bool works_in_the_data_folder;
};

class RomSetSearchTest : public ::testing::TestWithParam<SearchCase> {
protected:
    fs::path at(const std::string& below) const { return top.path() / below; }

    // Where each holder keeps its set in this case.
    std::string folder_of(Holder holder, const std::string& data_folder) const {
        switch (holder) {
            case Holder::Working: return at(WORKING).string();
            case Holder::Data: return data_folder + "/roms";
            case Holder::Installed: return (at(PROGRAM) / INSTALLED_BOARD_TEST).lexically_normal().string();
            case Holder::Built: return (at(PROGRAM) / BUILT_BOARD_TEST).string();
            case Holder::None: break;
        }
        return {};
    }

    program_e2e::TempFolder top;
};

TEST_P(RomSetSearchTest, LooksInTheWorkingThenTheDataThenTheBoardTestFolder) {
    const SearchCase& c = GetParam();
    const std::string xdg = c.xdg_data_home == nullptr                ? std::string()
                            : c.xdg_data_home[0] == '/' ? at(c.xdg_data_home + 1).string()
                                                        : std::string(c.xdg_data_home);
    const std::string home = c.home == nullptr ? std::string() : at(c.home).string();
    const std::string data_folder = player_data_folder(c.xdg_data_home == nullptr ? nullptr : xdg.c_str(),
                                                       c.home == nullptr ? nullptr : home.c_str());
    EXPECT_EQ(data_folder, c.data_folder.empty() ? std::string() : at(c.data_folder).string());
    fs::create_directories(at(WORKING));
    fs::create_directories(at(PROGRAM));
    for (Holder holder : c.holders) put_rom_file(folder_of(holder, data_folder));

    const RomSetPlace place = find_rom_set(at(WORKING).string(), data_folder, board_test_folder(at(PROGRAM).string()));
    EXPECT_EQ(place.folder, folder_of(c.found == Holder::None ? Holder::Working : c.found, data_folder));
    std::vector<std::string> searched;
    for (Holder holder : c.searched) searched.push_back(folder_of(holder, data_folder));
    EXPECT_EQ(place.searched, searched);
    EXPECT_EQ(place.work_folder, c.works_in_the_data_folder ? data_folder : std::string());
}

using enum Holder;

INSTANTIATE_TEST_SUITE_P(
    Places, RomSetSearchTest,
    ::testing::Values(
        SearchCase{"SetInTheWorkingFolderComesFirst", "/xdg", "home", {Working, Data, Installed}, Working, {Working},
                   "xdg/torvex", false},
        SearchCase{"DataFolderOfXdgDataHomeBeforeTheBoardTest", "/xdg", "home", {Data, Installed}, Data, {Data},
                   "xdg/torvex", true},
        SearchCase{"DataFolderBelowHomeWithoutXdgDataHome", nullptr, "home", {Data, Installed}, Data, {Data},
                   "home/.local/share/torvex", true},
        SearchCase{"EmptyXdgDataHomeIsUnset", "", "home", {Data}, Data, {Data}, "home/.local/share/torvex", true},
        SearchCase{"RelativeXdgDataHomeIsUnset", "xdg", "home", {Data}, Data, {Data}, "home/.local/share/torvex", true},
        SearchCase{"InstalledBoardTestLast", "/xdg", "home", {Installed}, Installed, {Installed}, "xdg/torvex", true},
        SearchCase{"InstalledBoardTestBeforeTheBuilds", "/xdg", "home", {Installed, Built}, Installed, {Installed},
                   "xdg/torvex", true},
        SearchCase{"BuildsBoardTestWhereNoneIsInstalled", "/xdg", "home", {Built}, Built, {Built}, "xdg/torvex", true},
        SearchCase{"NoDataFolderWithoutHome", nullptr, nullptr, {Installed}, Installed, {Installed}, "", false},
        SearchCase{"NoSetAnywhereNamesEveryFolder", "/xdg", "home", {}, None, {Working, Data, Installed},
                   "xdg/torvex", false},
        SearchCase{"NoSetAndNoDataFolder", nullptr, nullptr, {}, None, {Working, Installed}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomSetSearch, FolderNamedOnTheCommandLineIsTheOnlyOneAndTheRunStaysPut) {
    const RomSetPlace place = named_rom_set("roms");
    EXPECT_EQ(place.folder, "roms");
    EXPECT_EQ(place.searched, std::vector<std::string>{"roms"});
    EXPECT_EQ(place.work_folder, "");
}

// The test's own working folder is put back afterwards.
class WorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override { started_in = fs::current_path(); }
    void TearDown() override {
        fs::current_path(started_in);
        forget_failures();
    }

    fs::path started_in;
    program_e2e::TempFolder top;
};

TEST_F(WorkFolderTest, MissingDataFolderIsMadeWithTheFoldersAboveItAndWorkedIn) {
    const fs::path folder = top.path() / "home/.local/share/torvex";
    test_support::WrittenText errors;
    ASSERT_TRUE(enter_work_folder(folder.string(), errors.stream()));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));
    EXPECT_EQ(errors.text(), "");
}

TEST_F(WorkFolderTest, FileInTheDataFoldersPlaceIsAFailureOfTheStartUp) {
    const fs::path folder = top.path() / "torvex";
    std::ofstream(folder) << "not a folder";
    test_support::WrittenText errors;
    EXPECT_FALSE(enter_work_folder(folder.string(), errors.stream()));
    EXPECT_EQ(fs::current_path(), started_in);
    const std::string told = test_support::formatted(TEXT_WORK_FOLDER_UNUSABLE, folder.c_str());
    EXPECT_EQ(errors.text(), told);
    EXPECT_EQ(failures_told(), told);
}

}  // namespace
}  // namespace rom_set_search_test
