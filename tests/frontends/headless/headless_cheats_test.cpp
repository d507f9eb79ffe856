// The headless runner's cheats: the board test's frame counter held at the
// value of a cheats file after every pass, as its memory shows at the end,
// and a file that cannot be used refused before anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/boardtest_symbols.hpp"
#include "support/case_names.hpp"
#include "support/run_program.hpp"
#include "support/state_record_file.hpp"

namespace headless_cheats_test {
namespace {

namespace fs = std::filesystem;

using test_support::PrintTo;
using test_support::read_bytes;

constexpr uint16_t HELD = 0x1234;
constexpr int PASSES = 30;

class HeadlessCheatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torvex-cheats-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The runner on the board test with the cheats of TEXT, its memory dumped at the end.
    ProgramResult run_with_cheats(const std::string& text) const {
        std::ofstream(folder / "cheats.txt") << text;
        return run_program(std::string(TORVEX_HEADLESS) + " -dir '" + TORVEX_BOARDTEST_ROM_DIR + "' --frames " +
                           std::to_string(PASSES) + " --cheats '" + cheats_path() + "' --dump-ram '" +
                           (folder / "memory.bin").string() + "'");
    }

    // The board test's frame counter at the end of the run with the cheats of TEXT.
    unsigned frame_counter_after(const std::string& text) const {
        const ProgramResult r = run_with_cheats(text);
        EXPECT_EQ(r.status, 0) << r.output;
        const std::vector<uint8_t> memory = read_bytes(folder / "memory.bin");
        const unsigned frames = test_support::read_boardtest_symbols().at("FRAMES");
        return memory.size() == 0x10000 ? memory[frames] << 8 | memory[frames + 1] : 0;
    }

    std::string cheats_path() const { return (folder / "cheats.txt").string(); }

    fs::path folder;
};

// The code's text with FRAMES and BANKBAD, the board test's frame counter
// and its byte of a bank that failed, by their symbols' addresses.
std::string with_addresses(std::string text) {
    const auto symbols = test_support::read_boardtest_symbols();
    const auto put = [&](const std::string& name, unsigned address) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", address);
        for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), hex);
    };
    put("FRAMES+1", symbols.at("FRAMES") + 1u);
    put("FRAMES", symbols.at("FRAMES"));
    put("BANKBAD", symbols.at("BANKBAD"));
    return text;
}

struct HeldCase {
    const char* name;
    std::string cheats;  // with the symbols' names
    bool held;
};

class HeadlessHeldCounterTest : public HeadlessCheatsTest, public ::testing::WithParamInterface<HeldCase> {};

// A cheat that does not apply leaves the counter where the run without
// cheats leaves it.
TEST_P(HeadlessHeldCounterTest, HoldsTheFrameCounterOnlyWhileItsCheatsApply) {
    const HeldCase& c = GetParam();
    const unsigned free_running = frame_counter_after("");
    const unsigned counter = frame_counter_after(with_addresses(c.cheats));
    EXPECT_NE(free_running, HELD);
    EXPECT_EQ(counter, c.held ? HELD : free_running);
}

INSTANTIATE_TEST_SUITE_P(
    Cheats, HeadlessHeldCounterTest,
    ::testing::Values(HeldCase{"OneLineEachByte", "FRAMES 12\nFRAMES+1 34\n", true},
                      HeldCase{"OneCodeOfTwoCheats", "$FRAMES $12 + $FRAMES+1 $34  # the frame counter\n", true},
                      HeldCase{"WhileTheBanksPass", "FRAMES 12 IF BANKBAD == 00 + FRAMES+1 34 IF BANKBAD == 00\n",
                               true},
                      HeldCase{"NotWhileABankFails", "FRAMES 12 IF BANKBAD != 00\nFRAMES+1 34 IF BANKBAD != 00\n",
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessCheatsTest, FileWithABadLineIsToldAndRefusedBeforeTheRun) {
    const ProgramResult r = run_with_cheats("0040 12\n0041 123\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "torvex: " + cheats_path() + ":2: '123' no es un valor ($00 a $FF)\n");
    EXPECT_FALSE(fs::exists(folder / "memory.bin"));
}

}  // namespace
}  // namespace headless_cheats_test
