// A ROM set handed over as bytes (as the web page hands the files chosen
// or a .zip's members): the same set as from the folder, and each image
// that did not come, came refused or came too short reported where the
// load stops, with nothing loaded.
#include "services/session/rom_given.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "machine/rom_set.hpp"
#include "services/session/start_up_codes.hpp"
#include "support/rom_fixture.hpp"
#include "support/rom_reports.hpp"

namespace rom_given_test {
namespace {

using namespace torvex;

using test_support::RomReports;

// Gives a set where each image came whole, so that a case needs to spoil only the one it is about.
// T-1 goes to index 0 and T-18 to index 17.
GivenRomSet given_of(RomFixture& roms) {
    GivenRomSet set;
    for (int number = 1; number <= 18; ++number) {
        set[static_cast<std::size_t>(number - 1)] = {RomFileOutcome::Read, roms.image(number), 0};
    }
    return set;
}

// Goes through the same report writer as the folder tests, so both ways of loading are compared in
// one notation.
int reports_of_given_load(const GivenRomSet& set, RomReports& reports) {
    return test_support::reports_of([&](RomFileReporter report) { return load_given_rom_set(set, report); }, reports);
}

class RomGivenTest : public ::testing::Test {
protected:
    void TearDown() override { free_roms(); }

    RomFixture roms;
};

TEST_F(RomGivenTest, LoadsTheSameSetAsTheFolder) {
    roms.write();
    RomReports reports;
    ASSERT_EQ(test_support::reports_of_load(roms.dir().string(), reports), 0);
    // Taken before the second load, which puts its own images in place of these.
    const uint32_t folder_crc = loaded_set_crc();

    EXPECT_EQ(reports_of_given_load(given_of(roms), reports), 0);
    EXPECT_EQ(reports, std::string(18, '.'));
    EXPECT_EQ(loaded_set_crc(), folder_crc);
}

struct RefusedSet {
    const char* name;
    // Applied to a complete set, so the image it changes is the only reason for the refusal.
    std::function<void(GivenRomSet&)> change;
    int code;
    std::string reports;
};

class RomGivenRefusedTest : public RomGivenTest, public ::testing::WithParamInterface<RefusedSet> {};

TEST_P(RomGivenRefusedTest, ReportsTheImageAndLoadsNothing) {
    GivenRomSet set = given_of(roms);
    GetParam().change(set);
    RomReports reports;
    EXPECT_EQ(reports_of_given_load(set, reports), GetParam().code);
    EXPECT_EQ(reports, GetParam().reports);
    // T-1 is good in each of these cases and comes before the refused image, so a null here shows
    // that images already accepted are not kept either.
    EXPECT_EQ(rom_images[0].data, nullptr);
}

// Index 6 is T-7, hence six dots before its name. An image that is too large comes without bytes,
// and its reported size is the third field: 1 << 20 is 1048576. The short program ROM still counts
// as read, and its 1000 is the number of bytes it holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomGivenRefusedTest,
    ::testing::Values(
        RefusedSet{"Missing", [](GivenRomSet& s) { s[6] = GivenRom{}; }, ROM_NOT_FOUND, "......T-7.ROM missing"},
        RefusedSet{"TooLarge", [](GivenRomSet& s) { s[2] = {RomFileOutcome::TooLarge, {}, 1 << 20}; }, ROM_DAMAGED,
                   "..T-3.ROM large: 1048576"},
        RefusedSet{"Damaged", [](GivenRomSet& s) { s[7] = {RomFileOutcome::Damaged, {}, 0}; }, ROM_DAMAGED,
                   ".......T-8.ROM damaged"},
        RefusedSet{"ProgramTooShort", [](GivenRomSet& s) { s[1].bytes.resize(1000); }, ROM_TOO_SHORT,
                   ".T-2.ROM short: 1000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rom_given_test
