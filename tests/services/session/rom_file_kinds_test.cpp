// A ROM file that is not a regular file once links are followed (a folder,
// a FIFO, a device, a socket, a dangling link) is refused as a missing one,
// at once: nothing blocks on it, and nothing stays open.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "machine/rom_set.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/rom_reports.hpp"

namespace rom_file_kinds_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using test_support::PrintTo;
using test_support::reports_of_load;
using test_support::RomReports;

// Binding a Unix socket to a path creates a socket file there, and the file outlives the closed
// descriptor. The case needs just that file, with nobody listening on it.
bool make_socket(const fs::path& path) {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison is >= because strcpy also writes the terminating null: a path exactly as long
    // as sun_path would not fit.
    if (s < 0 || path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const bool bound = bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return bound;
}

// The process's open descriptors, as /proc lists them.
int open_descriptors() {
    // The iterator opens a descriptor of its own on this folder and counts it too, so a count
    // means something only against another one made here.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

struct KindCase {
    const char* name;
    int number;  // the ROM file replaced
    bool (*make)(const fs::path& rom);
};

class RomFileKindTest : public ::testing::TestWithParam<KindCase> {
protected:
    void TearDown() override { free_roms(); }
};

TEST_P(RomFileKindTest, IsRefusedLikeAMissingFile) {
    const KindCase& c = GetParam();
    RomFixture roms;
    install_idle_program(roms);
    roms.write();
    // Cases number the ROMs from 1 and the name table starts at 0: number 4 takes entry 3.
    const fs::path rom = roms.dir() / rom_file_names[c.number - 1];
    // The name must be free first, since a folder, FIFO, link or socket cannot be made over an
    // existing file.
    fs::remove(rom);
    ASSERT_TRUE(c.make(rom)) << rom;
    const int descriptors = open_descriptors();
    RomReports reports;
    EXPECT_EQ(reports_of_load(roms.dir().string(), reports), ROM_NOT_FOUND);
    // One dot for each ROM before the refused one: number 5 expects four dots, then its name and
    // "missing".
    EXPECT_EQ(reports, std::string(c.number - 1, '.') + rom.filename().string() + " missing");
    EXPECT_EQ(open_descriptors(), descriptors) << "the refused file was left open";
}

// Opening a FIFO to read would wait for a writer, and /dev/zero never reaches an end, so a loader
// that opened either plainly could hang here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RomFileKindTest,
    ::testing::Values(KindCase{"Folder", 4, [](const fs::path& p) { return fs::create_directory(p); }},
                      KindCase{"Fifo", 5, [](const fs::path& p) { return mkfifo(p.c_str(), 0644) == 0; }},
                      KindCase{"LinkToADevice", 6,
                               [](const fs::path& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
                      KindCase{"Socket", 7, make_socket},
                      KindCase{"DanglingLink", 1,
                               [](const fs::path& p) { return symlink("nowhere.ROM", p.c_str()) == 0; }},
                      KindCase{"LinkToAFolder", 18, [](const fs::path& p) {
                                   return symlink(p.parent_path().c_str(), p.c_str()) == 0;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomFileKind, LinkToARegularFileIsRead) {
    RomFixture roms;
    install_idle_program(roms);
    roms.write();
    const fs::path rom = roms.dir() / "T-9.ROM";
    fs::rename(rom, roms.dir() / "elsewhere.bin");
    // A relative target is resolved from the link's own folder, not from the working folder.
    fs::create_symlink("elsewhere.bin", rom);
    RomReports reports;
    EXPECT_EQ(reports_of_load(roms.dir().string(), reports), 0);
    EXPECT_EQ(reports, std::string(18, '.'));
    EXPECT_EQ(rom_images[8].size, roms.image(9).size());
    EXPECT_EQ(rom_images[8].data[100], roms.image(9)[100]);
    free_roms();
}

}  // namespace
}  // namespace rom_file_kinds_test
