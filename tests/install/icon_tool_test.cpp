// torvex-icon writes the PNG files and the window's header it is asked for,
// or nothing at all when its command line or its source is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/case_names.hpp"
#include "support/run_program.hpp"
#include "support/x_session.hpp"

namespace icon_tool_test {
namespace {

using test_support::PrintTo;

namespace fs = std::filesystem;

// The only art has side 2, so even sizes can be drawn from it while 3 and 5 cannot.
const std::string SOURCE = "colour R E23A3A\nart 2\nR.\n.R\n";

// A file that cannot be opened reads as an empty string, which the size check or the searches in
// the tests then report.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own fixture object and so its own folder, holding nothing but icon.txt when
// the program starts.
class IconToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_FALSE(folder.path().empty());
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the program reads it.
        std::ofstream(path("icon.txt"), std::ios::binary) << SOURCE;
    }

    std::string path(const std::string& name) const { return (folder.path() / name).string(); }

    ProgramResult run(const std::string& arguments) const {
        // Running inside the folder lets the arguments use bare file names, and the messages then
        // show the same bare names.
        return run_program("cd '" + folder.path().string() + "' && " + TORVEX_ICON + " " + arguments);
    }

    program_e2e::TempFolder folder;
};

TEST_F(IconToolTest, WritesEachPngAtItsSizeAndTheHeaderOfTheWindowSizes) {
    const ProgramResult result = run("--png 4 four.png --png 6 six.png --window 2 --window 4 --header icon.hpp icon.txt");
    ASSERT_EQ(result.status, 0) << result.output;
    for (const auto& [name, side] : {std::pair{"four.png", 4}, std::pair{"six.png", 6}}) {
        const std::string png = read_bytes(path(name));
        // The signature takes 8 bytes and the first chunk's length 4, so its type is at 12, the
        // width at 16 to 19 and the height at 20 to 23, high byte first. For sides below 256 the
        // low bytes, 19 and 23, tell the size.
        ASSERT_GE(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << name;
        EXPECT_EQ(static_cast<unsigned char>(png[19]), side) << name;
        EXPECT_EQ(static_cast<unsigned char>(png[23]), side) << name;
    }
    const std::string header = read_bytes(path("icon.hpp"));
    EXPECT_NE(header.find("from icon.txt"), std::string::npos) << header;
    // Each window size is its width, its height and its pixels row by row, in the order asked for.
    EXPECT_NE(header.find("    2, 2,\n    0xFFE23A3A, 0x00000000, 0x00000000, 0xFFE23A3A,\n    4, 4,\n"),
              std::string::npos)
        << header;
    // The first line of the XPM, for the larger size: 4 wide, 4 high, 2 colours counting the
    // transparent one, 1 letter per pixel.
    EXPECT_NE(header.find("\"4 4 2 1\""), std::string::npos) << header;
}

struct RefusalCase {
    const char* name;
    std::string arguments;
    int status;
    std::string message;
};

// Takes the parameter interface alone, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class IconToolRefusals : public IconToolTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(IconToolRefusals, WriteNothing) {
    const RefusalCase& c = GetParam();
    const ProgramResult result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    // The source must be the sole file left, so output written before the refusal fails the test
    // as well.
    EXPECT_EQ(left, std::vector<std::string>{"icon.txt"});
}

const std::string USAGE = "usage: torvex-icon";

// Status 2 goes with a wrong command line, 1 with a source or size that cannot be used. The two
// cases of undividable sizes first ask for a 4 that can be drawn: a program writing as it goes
// would leave four.png behind.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, IconToolRefusals,
    ::testing::Values(
        RefusalCase{"NoSource", "--png 4 four.png", 2, USAGE},
        RefusalCase{"TwoSources", "--png 4 four.png icon.txt icon.txt", 2, USAGE},
        RefusalCase{"AnUnknownOption", "--svg 4 four.svg icon.txt", 2, USAGE},
        RefusalCase{"ASizeOfNought", "--png 0 four.png icon.txt", 2, USAGE},
        RefusalCase{"APngWithoutAFile", "icon.txt --png 4", 2, USAGE},
        RefusalCase{"AHeaderWithoutWindowSizes", "--header icon.hpp icon.txt", 2, USAGE},
        RefusalCase{"WindowSizesWithoutAHeader", "--window 2 icon.txt", 2, USAGE},
        RefusalCase{"AMissingSource", "--png 4 four.png missing.txt", 1, "torvex-icon: cannot read missing.txt"},
        RefusalCase{"ASizeNoArtDivides", "--png 4 four.png --png 3 three.png icon.txt", 1,
                    "torvex-icon: no art of icon.txt has a side that divides 3"},
        RefusalCase{"AWindowSizeNoArtDivides", "--png 4 four.png --window 5 --header icon.hpp icon.txt", 1,
                    "divides 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconToolTest, AMistakeInTheSourceIsReportedAtItsLineAndWritesNothing) {
    // Opening for output truncates, so this replaces the source SetUp wrote.
    std::ofstream(path("icon.txt"), std::ios::binary) << "art 1\nQ\n";
    const ProgramResult result = run("--png 4 four.png icon.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "icon.txt:2: 'Q' names no colour\n");
    EXPECT_FALSE(fs::exists(path("four.png")));
}

}  // namespace
}  // namespace icon_tool_test
