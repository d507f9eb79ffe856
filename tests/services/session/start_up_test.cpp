// Putting the machine together: the progress line and the messages a load
// writes to the stream it is given, and the status it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "services/formatted_text.hpp"
#include "services/session/messages.hpp"
#include "services/session/start_up.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/written_text.hpp"
#include "support/zip_writer.hpp"

namespace start_up_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

const std::string PROGRESS = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: ";

struct LoadCase {
    const char* name;
    std::function<std::string(RomFixture&)> prepare;  // the folder to load
    int status;
    std::string text_after_progress;
};

class LoadMachine : public ::testing::TestWithParam<LoadCase> {
protected:
    void TearDown() override { end_machine(); }
};

TEST_P(LoadMachine, WritesTheProgressLineAndTheMessageToItsStream) {
    const LoadCase& c = GetParam();
    RomFixture roms;
    install_idle_program(roms);
    const std::string folder = c.prepare(roms);
    test_support::WrittenText messages;
    EXPECT_EQ(load_machine(folder, messages.stream()), c.status);
    EXPECT_EQ(messages.text(), PROGRESS + c.text_after_progress);
}

std::string written(RomFixture& roms) {
    roms.write();
    return roms.dir().string();
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadMachine,
    ::testing::Values(
        LoadCase{"WholeSetLeavesTheLineOpen", written, 0, std::string(18, '.')},
        LoadCase{"MissingFileIsNamedThenTheMessage",
                 [](RomFixture& r) {
                     r.remove_file(7);
                     return written(r);
                 },
                 START_UP_FAILED, "......T-7.ROM\nNo se encontraron los ficheros de la ROM\n"},
        LoadCase{"ShortProgramRomGivesItsSizeThenTheMessage",
                 [](RomFixture& r) {
                     r.image(2).resize(100);
                     return written(r);
                 },
                 START_UP_FAILED, ".T-2.ROM: 100 bytes, se necesitan 65536\nLos ficheros de la ROM están incompletos.\n"},
        LoadCase{"FolderThatIsNotThereGivesTheMessageAlone",
                 [](RomFixture& r) { return (r.dir() / "nowhere").string(); }, START_UP_FAILED,
                 "No se encontraron los ficheros de la ROM\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start without -dir that found no set names every folder it looked in;
// what the failure told is kept, without the progress line, for a window.
TEST(LoadMachineFailure, NamesEveryFolderSearchedAndKeepsWhatItTold) {
    RomFixture roms;
    const std::string working = (roms.dir() / "work").string(), data = (roms.dir() / "data").string();
    const RomSetPlace place{working, {working, data, "/nonexistent/roms"}, {}};
    test_support::WrittenText messages, errors;
    EXPECT_EQ(load_machine(place, messages.stream(), errors.stream()), START_UP_FAILED);
    const std::string searched = test_support::formatted(TEXT_ROM_FOLDER_SEARCHED, working.c_str()) +
                                 test_support::formatted(TEXT_ROM_FOLDER_SEARCHED, data.c_str()) +
                                 test_support::formatted(TEXT_ROM_FOLDER_SEARCHED, "/nonexistent/roms");
    EXPECT_EQ(messages.text(), PROGRESS + TEXT_ROM_NOT_FOUND.spanish + "\n");
    EXPECT_EQ(errors.text(), searched);
    EXPECT_EQ(failures_told(), std::string(TEXT_ROM_NOT_FOUND) + "\n" + searched);
}

struct SearchedCase {
    const char* name;
    std::function<std::string(RomFixture&)> prepare;  // the set named, whose files are not all there
    bool archive;                                      // told as an archive rather than a folder
};

class PlaceSearched : public ::testing::TestWithParam<SearchedCase> {};

// A set named as a .zip was looked for in the archive, whatever is missing of it.
TEST_P(PlaceSearched, IsToldAsTheFolderOrTheArchiveItIs) {
    RomFixture roms;
    const std::string set = GetParam().prepare(roms);
    test_support::WrittenText messages, errors;
    EXPECT_EQ(load_machine(set, messages.stream(), errors.stream()), START_UP_FAILED);
    EXPECT_EQ(errors.text(),
              test_support::formatted(GetParam().archive ? TEXT_ROM_ARCHIVE_SEARCHED : TEXT_ROM_FOLDER_SEARCHED,
                                      set.c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceSearched,
    ::testing::Values(
        SearchedCase{"FolderMissingAFile",
                     [](RomFixture& r) {
                         r.remove_file(7);
                         return written(r);
                     },
                     false},
        SearchedCase{"ZipMissingAMember",
                     [](RomFixture& r) {
                         const std::string path = (r.dir() / "set.zip").string();
                         return test_support::write_zip(path, {{"T-1.ROM", r.image(1)}}) ? path : "";
                     },
                     true},
        SearchedCase{"ZipThatIsNotThere", [](RomFixture& r) { return (r.dir() / "Set.ZIP").string(); }, true},
        SearchedCase{"FolderNamedLikeAZip",
                     [](RomFixture& r) {
                         std::filesystem::create_directory(r.dir() / "set.zip");
                         return (r.dir() / "set.zip").string();
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// A load that starts again forgets what the last one told.
TEST(LoadMachineFailure, KeepsTheFileAtFaultWithoutTheDotsAndOnlyTheLastLoads) {
    RomFixture roms;
    install_idle_program(roms);
    roms.remove_file(7);
    roms.write();
    test_support::WrittenText messages;
    EXPECT_EQ(load_machine("/nonexistent/roms", messages.stream(), messages.stream()), START_UP_FAILED);
    EXPECT_EQ(load_machine(roms.dir().string(), messages.stream(), messages.stream()), START_UP_FAILED);
    EXPECT_EQ(failures_told(), "T-7.ROM\n" + std::string(TEXT_ROM_NOT_FOUND) + "\n" +
                                   test_support::formatted(TEXT_ROM_FOLDER_SEARCHED, roms.dir().c_str()));
    forget_failures();
    EXPECT_EQ(failures_told(), "");
}

// A set handed over as bytes (the web page's) tells its failure as a
// folder's does, with no folder to name; a whole one loads.
TEST(LoadMachineOfAGivenSet, WritesTheProgressLineAndKeepsTheFileAtFault) {
    RomFixture roms;
    install_idle_program(roms);
    GivenRomSet given;
    for (int number = 1; number <= 18; ++number) {
        given[static_cast<std::size_t>(number - 1)] = {RomFileOutcome::Read, roms.image(number), 0};
    }
    test_support::WrittenText whole;
    EXPECT_EQ(load_machine(given, whole.stream()), 0);
    EXPECT_EQ(whole.text(), PROGRESS + std::string(18, '.'));

    given[4] = GivenRom{};
    test_support::WrittenText missing;
    EXPECT_EQ(load_machine(given, missing.stream()), START_UP_FAILED);
    EXPECT_EQ(missing.text(), PROGRESS + "....T-5.ROM\n" + TEXT_ROM_NOT_FOUND.spanish + "\n");
    EXPECT_EQ(failures_told(), "T-5.ROM\n" + std::string(TEXT_ROM_NOT_FOUND) + "\n");
    end_machine();
}

}  // namespace
}  // namespace start_up_test
