// Reading the ROM set from a .zip: the same bytes as from the folder, the
// members found at the top level or in one folder whatever their case, and
// the archives refused with the member named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/torvex.hpp"
#include "machine/rom_set.hpp"
#include "services/session/rom_zip.hpp"
#include "services/session/start_up_codes.hpp"
#include "support/rom_fixture.hpp"
#include "support/rom_reports.hpp"
#include "support/zip_writer.hpp"

namespace {

using namespace torvex;

using test_support::RomReports;
using test_support::write_zip;
using test_support::ZipMember;

// The fixture's eighteen images as members, each named by NAME_OF.
std::vector<ZipMember> members_of(RomFixture& roms, const std::function<std::string(std::string)>& name_of) {
    std::vector<ZipMember> members;
    for (int number = 1; number <= 18; ++number) {
        // ROM numbers run from 1 and both vectors from 0, so members[k] is ROM k + 1: the cases
        // below that change members[6] change T-7.ROM.
        members.push_back({name_of(rom_file_names[number - 1]), roms.image(number)});
    }
    return members;
}

std::string lower(std::string name) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Returns the load's own status code and leaves in reports what the loader told its reporter, so a
// test can check the two apart.
int reports_of_zip_load(const std::string& path, RomReports& reports) {
    return test_support::reports_of([&](RomFileReporter report) { return load_rom_zip(path, report); }, reports);
}

class RomZipTest : public ::testing::Test {
protected:
    // The loaded images are global state. They are freed here even when an ASSERT leaves a test
    // early, so that the check for a null rom_images[0] can't see the images of an earlier test.
    void TearDown() override { free_roms(); }

    // The ending is in capitals, so each test that expects is_rom_zip to accept this path also
    // checks that the case of the ending doesn't matter.
    std::string zip_path() const { return (roms.dir() / "set.ZIP").string(); }

    RomFixture roms;
};

struct ZipLayout {
    const char* name;
    std::function<std::string(std::string)> name_of;
};

// RomZipTest is a plain fixture that the TEST_F tests share, so the parameter comes in through
// WithParamInterface and not TestWithParam.
class RomZipLayoutTest : public RomZipTest, public ::testing::WithParamInterface<ZipLayout> {};

TEST_P(RomZipLayoutTest, LoadsTheSameSetAsTheFolder) {
    roms.write();
    RomReports reports;
    ASSERT_EQ(test_support::reports_of_load(roms.dir().string(), reports), 0);
    // Taken before the archive is loaded, since that load puts its own set in place of the
    // folder's.
    const uint32_t folder_crc = loaded_set_crc();

    ASSERT_TRUE(write_zip(zip_path(), members_of(roms, GetParam().name_of)));
    ASSERT_TRUE(is_rom_zip(zip_path()));
    EXPECT_EQ(reports_of_zip_load(zip_path(), reports), 0);
    EXPECT_EQ(reports, std::string(18, '.'));
    EXPECT_EQ(loaded_set_crc(), folder_crc);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RomZipLayoutTest,
    ::testing::Values(ZipLayout{"TopLevel", [](std::string name) { return name; }},
                      ZipLayout{"InOneFolderInLowerCase", [](std::string name) { return "set/" + lower(name); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected reports hold a dot for each ROM read before the refusal, then the member at fault
// and the reason: "..T-3.ROM large: 1048576" is two good ROMs and a third whose size is over the
// limit.
struct RefusedZip {
    const char* name;
    std::function<std::vector<ZipMember>(RomFixture&)> members;
    int code;
    std::string reports;
};

class RomZipRefusedTest : public RomZipTest, public ::testing::WithParamInterface<RefusedZip> {};

// Leaves the names as they are, for cases where only a member's data or presence is at fault.
std::string same(std::string name) { return name; }

TEST_P(RomZipRefusedTest, NamesTheMemberAndLoadsNothing) {
    const RefusedZip& c = GetParam();
    ASSERT_TRUE(write_zip(zip_path(), c.members(roms)));
    RomReports reports;
    EXPECT_EQ(reports_of_zip_load(zip_path(), reports), c.code);
    EXPECT_EQ(reports, c.reports);
    // The first image must be absent even when ROM 1 was read without fault, as in the cases whose
    // reports begin with dots: a set is installed whole or not at all.
    EXPECT_EQ(rom_images[0].data, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RomZipRefusedTest,
    ::testing::Values(
        RefusedZip{"MissingMember",
                   [](RomFixture& r) {
                       auto members = members_of(r, same);
                       // Index 6 is T-7.ROM, so six dots come before its name.
                       members.erase(members.begin() + 6);
                       return members;
                   },
                   ROM_NOT_FOUND, "......T-7.ROM missing"},
        // A megabyte of zeros deflates to about a kilobyte: refused by its declared size, never inflated.
        RefusedZip{"ArchiveBomb",
                   [](RomFixture& r) {
                       auto members = members_of(r, same);
                       members[2].bytes.assign(1 << 20, 0);
                       return members;
                   },
                   ROM_DAMAGED, "..T-3.ROM large: 1048576"},
        RefusedZip{"MemberOneByteTooLarge",
                   [](RomFixture& r) {
                       auto members = members_of(r, same);
                       // The smallest size that is refused: the limit is 65536 bytes, and the
                       // report gives 65537.
                       members[4].bytes.resize(ROM_BYTES_MOST + 1);
                       return members;
                   },
                   ROM_DAMAGED, "....T-5.ROM large: 65537"},
        // Data that inflate past the size they declare (and whose first bytes give the CRC it declares) are
        // refused once one byte more than a ROM holds has come out, however much more would.
        RefusedZip{"MemberInflatingPastTheSmallSizeItDeclares",
                   [](RomFixture& r) {
                       auto members = members_of(r, same);
                       members[2].bytes.assign(1 << 20, 0);
                       // A declared size of 100 is within the limit, so the check that stops
                       // ArchiveBomb lets this member through. The fault shows only while
                       // inflating, and the report says damaged, not large.
                       members[2].declared_size = 100;
                       return members;
                   },
                   ROM_DAMAGED, "..T-3.ROM damaged"},
        RefusedZip{"MemberInflatingPastAWholeRomItDeclares",
                   [](RomFixture& r) {
                       auto members = members_of(r, same);
                       // resize keeps the image's own bytes at the front and fills only what
                       // follows with 0x5A, up to 131072 bytes in all.
                       members[3].bytes.resize(2 * ROM_BYTES_MOST, 0x5A);
                       // The largest size a member may declare. The output reaches it in full, so
                       // only the byte after it shows that the data go on.
                       members[3].declared_size = ROM_BYTES_MOST;
                       return members;
                   },
                   ROM_DAMAGED, "...T-4.ROM damaged"},
        RefusedZip{"ParentFolderName", [](RomFixture& r) { return members_of(r, [](std::string n) { return "../" + n; }); },
                   ROM_NOT_FOUND, "T-1.ROM missing"},
        RefusedZip{"AbsoluteName", [](RomFixture& r) { return members_of(r, [](std::string n) { return "/" + n; }); },
                   ROM_NOT_FOUND, "T-1.ROM missing"},
        RefusedZip{"TwoFoldersDeep", [](RomFixture& r) { return members_of(r, [](std::string n) { return "a/b/" + n; }); },
                   ROM_NOT_FOUND, "T-1.ROM missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomZipTest, RefusesAMemberWhoseDataFailTheirCrc) {
    auto members = members_of(roms, same);
    // A stored member lies in the archive uncompressed, so its image can be found there and
    // damaged. With nothing to inflate, the CRC is what gives the damage away. Index 7 is ROM 8,
    // the image passed below.
    members[7].stored = true;
    ASSERT_TRUE(write_zip(zip_path(), members));
    ASSERT_TRUE(test_support::damage_stored_member(zip_path(), roms.image(8), 1000));

    RomReports reports;
    EXPECT_EQ(reports_of_zip_load(zip_path(), reports), ROM_DAMAGED);
    EXPECT_EQ(reports, ".......T-8.ROM damaged");
}

TEST_F(RomZipTest, RefusesAFileThatIsNotAZip) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before it is read.
    std::ofstream(zip_path()) << "not an archive\n";
    // The path counts as a ROM zip by its ending and by being a regular file, whatever it holds.
    // The refusal therefore has to come from the load.
    ASSERT_TRUE(is_rom_zip(zip_path()));
    RomReports reports;
    EXPECT_EQ(reports_of_zip_load(zip_path(), reports), ROM_NOT_A_ZIP);
    // The archive fails as a whole before any ROM is looked at, so there is neither a dot nor a
    // name.
    EXPECT_EQ(reports, "");
}

TEST_F(RomZipTest, TakesOnlyARegularFileEndingInZipAsOne) {
    roms.write();
    EXPECT_FALSE(is_rom_zip(roms.dir().string()));
    EXPECT_FALSE(is_rom_zip((roms.dir() / "T-1.ROM").string()));
    // A folder with the right ending shows that the name alone isn't enough.
    std::filesystem::create_directory(roms.dir() / "folder.zip");
    EXPECT_FALSE(is_rom_zip((roms.dir() / "folder.zip").string()));
}

}  // namespace
