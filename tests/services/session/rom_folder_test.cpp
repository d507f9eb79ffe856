// Reading the ROM set: what the loader reports of each file, the error codes
// and the sizes kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "machine/rom_set.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/rom_reports.hpp"

namespace {

using namespace torvex;

using test_support::PrintTo;
using test_support::reports_of_load;
using test_support::RomReports;

// The loaded images are global while the fixture belongs to one test, so they are freed after each
// test, even one stopped by a failed ASSERT.
class RomSetTest : public ::testing::Test {
protected:
    void TearDown() override { free_roms(); }

    RomFixture roms;
};

struct LoadCase {
    const char* name;
    // Runs before the fixture is written out, so it changes the images in memory and the folder
    // then shows the change.
    std::function<void(RomFixture&)> prepare;
    int code;
    std::string reports;  // a dot for each file read, then the file where the load stopped
};

class RomSetLoadTest : public RomSetTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RomSetLoadTest, ReportsEachFileAndReturnsTheCode) {
    const LoadCase& c = GetParam();
    c.prepare(roms);
    roms.write();
    RomReports reports;
    EXPECT_EQ(reports_of_load(roms.dir().string(), reports), c.code);
    EXPECT_EQ(reports, c.reports);
}

// A short file stops the load only for some ROMs: T-2 with 65535 bytes gives one dot and then the
// error, while T-5 with 4096 bytes and an empty T-1 still end in eighteen dots and code 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomSetLoadTest,
    ::testing::Values(
        LoadCase{"AllPresent", [](RomFixture&) {}, 0, std::string(18, '.')},
        LoadCase{"SeventhMissing", [](RomFixture& r) { r.remove_file(7); }, ROM_NOT_FOUND, "......T-7.ROM missing"},
        LoadCase{"FirstMissing", [](RomFixture& r) { r.remove_file(1); }, ROM_NOT_FOUND, "T-1.ROM missing"},
        LoadCase{"LastMissing", [](RomFixture& r) { r.remove_file(18); }, ROM_NOT_FOUND,
                 std::string(17, '.') + "T-18.ROM missing"},
        LoadCase{"ProgramRomShort", [](RomFixture& r) { r.image(2).resize(65535); }, ROM_TOO_SHORT,
                 ".T-2.ROM short: 65535"},
        LoadCase{"BankRomShort", [](RomFixture& r) { r.image(3).resize(4096); }, ROM_TOO_SHORT,
                 "..T-3.ROM short: 4096"},
        LoadCase{"GraphicsRomShortIsKept", [](RomFixture& r) { r.image(5).resize(4096); }, 0, std::string(18, '.')},
        LoadCase{"EmptyFirstRomIsKept", [](RomFixture& r) { r.image(1).clear(); }, 0, std::string(18, '.')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomSetTest, KeepsExactlyTheBytesReadUpToTheLimit) {
    std::vector<uint8_t> long_image(70000);
    // The bytes differ from their neighbours, so a shifted read would show: they run 5, 36, 67 and
    // so on, and repeat only after 256, as 31 is odd.
    for (std::size_t i = 0; i < long_image.size(); ++i) long_image[i] = static_cast<uint8_t>(i * 31 + 5);
    roms.image(5) = long_image;
    roms.image(6).resize(4096);
    roms.image(1).clear();
    roms.write();
    RomReports reports;
    ASSERT_EQ(reports_of_load(roms.dir().string(), reports), 0);

    // A file over the limit is cut, not refused: of the 70000 bytes the first ROM_IMAGE_LIMIT are
    // kept. The sizes are asserted before the bytes are compared, so that a wrong size cannot send
    // the comparison past the image.
    ASSERT_EQ(rom_images[4].size, ROM_IMAGE_LIMIT);
    EXPECT_TRUE(std::equal(rom_images[4].data, rom_images[4].data + ROM_IMAGE_LIMIT, long_image.begin()));
    ASSERT_EQ(rom_images[5].size, 4096u);
    EXPECT_TRUE(std::equal(rom_images[5].data, rom_images[5].data + 4096, roms.image(6).begin()));
    EXPECT_EQ(rom_images[0].size, 0u);
    for (int number = 2; number <= 18; ++number) {
        // These two were given other sizes above and are already checked; the remaining ones come
        // from the fixture at exactly the limit.
        if (number == 5 || number == 6) continue;
        const RomImage& image = rom_images[number - 1];
        ASSERT_EQ(image.size, ROM_IMAGE_LIMIT) << "T-" << number;
        EXPECT_TRUE(std::equal(image.data, image.data + image.size, roms.image(number).begin())) << "T-" << number;
    }
}

TEST_F(RomSetTest, UnusableDirectoryIsRefusedBeforeAnyFile) {
    roms.write();
    const std::string not_a_directory = (roms.dir() / "T-1.ROM").string();
    for (const std::string& directory : {std::string("/nonexistent/torvex"), not_a_directory, std::string()}) {
        RomReports reports;
        EXPECT_EQ(reports_of_load(directory, reports), ROM_NOT_FOUND) << directory;
        // Not even T-1 is reported missing: the directory itself is refused before the first file
        // is tried.
        EXPECT_EQ(reports, "") << directory;
    }
}

// ROM files named in another case, as systems that ignore the case give
// them: the exact name wins, and of other cases the first in byte order.
struct CaseOfNamesCase {
    const char* name;
    std::vector<std::string> names;  // the names T-5.ROM is written under, each with its own bytes
    std::size_t read;                // which of them is read
};

class RomNamesInAnyCase : public RomSetTest, public ::testing::WithParamInterface<CaseOfNamesCase> {};

TEST_P(RomNamesInAnyCase, AreFoundAndTheExactNameWins) {
    const CaseOfNamesCase& c = GetParam();
    roms.write();
    // The exact name goes first, so that T-5 exists only under the names the case lists.
    std::filesystem::remove(roms.dir() / "T-5.ROM");
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        // Each file is filled with its own letter, a hundred times: the first name holds 'a', the
        // second 'b'. The first byte loaded then tells which file was read.
        std::ofstream(roms.dir() / c.names[i], std::ios::binary) << std::string(100, static_cast<char>('a' + i));
    }
    // T-1 changes case as well, so each case also has a second ROM to find by another spelling.
    std::filesystem::rename(roms.dir() / "T-1.ROM", roms.dir() / "t-1.rom");
    RomReports reports;
    ASSERT_EQ(reports_of_load(roms.dir().string(), reports), 0) << reports;
    EXPECT_EQ(rom_images[0].size, roms.image(1).size());
    ASSERT_EQ(rom_images[4].size, 100u);
    EXPECT_EQ(rom_images[4].data[0], 'a' + c.read);
}

// In byte order capitals come before small letters, so "T-5.Rom" is read before "t-5.rom". Where
// two names are given, the winner is the one written second, so taking the first one written would
// fail.
INSTANTIATE_TEST_SUITE_P(
    Names, RomNamesInAnyCase,
    ::testing::Values(CaseOfNamesCase{"LowerCase", {"t-5.rom"}, 0}, CaseOfNamesCase{"MixedCase", {"T-5.rom"}, 0},
                      CaseOfNamesCase{"ExactNameBesideAnotherCase", {"t-5.rom", "T-5.ROM"}, 1},
                      CaseOfNamesCase{"OtherCasesInByteOrder", {"t-5.rom", "T-5.Rom"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomSetTest, DirectoryOfAnyLengthIsReadAndTheWorkingDirectoryStays) {
    std::filesystem::path deep = roms.dir();
    // Each level adds 28 or 29 characters with its separator, 338 over the twelve, which passes
    // 300 however short the temporary folder's path is.
    for (int level = 0; level < 12; ++level) deep /= "a-rather-long-folder-name-" + std::to_string(level);
    ASSERT_GT(deep.string().size(), 300u);
    std::filesystem::create_directories(deep);
    roms.write();
    for (const auto& entry : std::filesystem::directory_iterator(roms.dir())) {
        // The first of the nested folders lies beside the ROM files, so entries that are not
        // regular files are skipped.
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), deep / entry.path().filename());
    }
    const auto before = std::filesystem::current_path();
    RomReports reports;
    EXPECT_EQ(reports_of_load(deep.string(), reports), 0);
    EXPECT_EQ(reports, std::string(18, '.'));
    // The loader may not reach a long path by changing into it, since relative paths used
    // elsewhere in the process would then point to another place.
    EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
