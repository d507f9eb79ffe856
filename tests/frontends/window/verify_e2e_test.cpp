// The check of a ROM set that the program's -verify and the runner's
// --verify make, without a display: each of the eighteen files with its
// size and CRC-32 or what is wrong with it, whatever the others, then the
// set's CRC-32 (0) or the start-up's message (255).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "services/formatted_text.hpp"
#include "support/rom_fixture.hpp"
#include "support/x_session.hpp"
#include "support/zip_writer.hpp"

namespace verify_e2e {
namespace {

using namespace torvex;

using namespace program_e2e;
using test_support::formatted;

uint32_t crc_of(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

std::string rom_name(int number) { return "T-" + std::to_string(number) + ".ROM"; }

// The fixture's eighteen images as members in one folder, in lower case;
// that of image STORED (when one is named) kept as it is, that of image
// LEFT_OUT not written.
std::string zipped(RomFixture& roms, int stored = 0, int left_out = 0) {
    std::vector<test_support::ZipMember> members;
    for (int number = 1; number <= 18; ++number) {
        if (number == left_out) continue;
        std::string name = rom_name(number);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        members.push_back({"set/" + name, roms.image(number), number == stored});
    }
    const std::string path = (roms.dir() / "Set.Zip").string();
    return test_support::write_zip(path, members) ? path : "";
}

std::string written(RomFixture& roms) {
    roms.write();
    return roms.dir().string();
}

struct VerifyCase {
    const char* name;
    std::function<std::string(RomFixture&)> prepare;  // the set to check
    // The line of each file at fault, by its number; the others are listed as read.
    std::function<std::map<int, std::string>(RomFixture&)> faults;
    const char* message;  // the start-up's, for a set that cannot be used
    const PlayerText* searched;  // the words naming the place on standard error, for files missing
};

struct FrontEnd {
    const char* name;
    const char* program;
    const char* option;
};

class VerifyTest : public ::testing::TestWithParam<std::tuple<VerifyCase, FrontEnd>> {};

TEST_P(VerifyTest, ListsEveryFileAndEndsWithTheSetsStatus) {
    const auto& [c, front_end] = GetParam();
    RomFixture roms;
    install_idle_program(roms);
    const std::string set = c.prepare(roms);
    ASSERT_FALSE(set.empty());
    const std::map<int, std::string> faults = c.faults(roms);
    std::string listing;
    std::vector<uint8_t> all;
    for (int number = 1; number <= 18; ++number) {
        const std::vector<uint8_t>& image = roms.image(number);
        all.insert(all.end(), image.begin(), image.end());
        const auto fault = faults.find(number);
        listing += fault != faults.end()
                       ? fault->second
                       : formatted(TEXT_CHECK_FILE, rom_name(number).c_str(), image.size(), unsigned{crc_of(image)});
    }
    listing += c.message == nullptr ? formatted(TEXT_CHECK_SET_CRC, unsigned{crc_of(all)}) : c.message + std::string("\n");

    TempFolder work;
    ChildProcess program;
    ASSERT_TRUE(program.start(build_program(front_end.program, {front_end.option, set}), "", work.path(),
                              work.path() / "out", -1, work.path() / "err"));
    const ProcessEnd end = program.wait_for_exit(XSession::EXIT_TIMEOUT);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, c.message == nullptr ? 0 : 255);
    EXPECT_EQ(end.output, listing);
    EXPECT_EQ(end.errors, c.searched != nullptr ? formatted(*c.searched, set.c_str()) : "");
}

std::map<int, std::string> none(RomFixture&) { return {}; }

INSTANTIATE_TEST_SUITE_P(
    Sets, VerifyTest,
    ::testing::Combine(
        ::testing::Values(
            VerifyCase{"CompleteFolder", written, none, nullptr, nullptr},
            VerifyCase{"CompleteZip", [](RomFixture& r) { return zipped(r); }, none, nullptr, nullptr},
            VerifyCase{"MissingFile",
                       [](RomFixture& r) {
                           r.remove_file(7);
                           return written(r);
                       },
                       [](RomFixture&) { return std::map<int, std::string>{{7, formatted(TEXT_CHECK_MISSING, "T-7.ROM")}}; },
                       TEXT_ROM_NOT_FOUND.spanish, &TEXT_ROM_FOLDER_SEARCHED},
            VerifyCase{"MissingMember", [](RomFixture& r) { return zipped(r, 0, 12); },
                       [](RomFixture&) { return std::map<int, std::string>{{12, formatted(TEXT_CHECK_MISSING, "T-12.ROM")}}; },
                       TEXT_ROM_NOT_FOUND.spanish, &TEXT_ROM_ARCHIVE_SEARCHED},
            VerifyCase{"TooShortFile",
                       [](RomFixture& r) {
                           r.image(3).resize(100);
                           return written(r);
                       },
                       [](RomFixture& r) {
                           return std::map<int, std::string>{{3, formatted(TEXT_CHECK_TOO_SHORT, "T-3.ROM", std::size_t{100},
                                                                           unsigned{crc_of(r.image(3))}, std::size_t{65536})}};
                       },
                       TEXT_ROMS_INCOMPLETE.spanish, nullptr},
            VerifyCase{"DamagedMember",
                       [](RomFixture& r) {
                           const std::string path = zipped(r, 8);
                           return test_support::damage_stored_member(path, r.image(8), 1000) ? path : "";
                       },
                       [](RomFixture&) {
                           return std::map<int, std::string>{
                               {8, formatted(TEXT_CHECK_DAMAGED, "T-8.ROM", std::size_t{65536})}};
                       },
                       TEXT_ROMS_DAMAGED.spanish, nullptr}),
        ::testing::Values(FrontEnd{"Program", TORVEX_PROGRAM, "-verify"},
                          FrontEnd{"Runner", TORVEX_HEADLESS_FILE, "--verify"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "With" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace verify_e2e
