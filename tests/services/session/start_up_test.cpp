// Putting the machine together: the progress line and the messages a load
// writes to the stream it is given, and the status it ends with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/session/start_up.hpp"
#include "support/case_names.hpp"
#include "support/rom_fixture.hpp"
#include "support/written_text.hpp"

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

}  // namespace
}  // namespace start_up_test
