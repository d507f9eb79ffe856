// Which ROM a name brought with a set holds: its name in any case, at the
// set's top level or inside one folder, and never a name that could reach
// outside the set's folder.
#include "services/session/rom_names.hpp"

#include <gtest/gtest.h>

namespace rom_names_test {
namespace {

using namespace torvex;

struct NameCase {
    const char* name;
    const char* path;
    int index;
};

class RomNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RomNameTest, NamesItsRomOrNone) { EXPECT_EQ(rom_index_in_set(GetParam().path), GetParam().index); }

INSTANTIATE_TEST_SUITE_P(
    Names, RomNameTest,
    ::testing::Values(NameCase{"TopLevel", "T-1.ROM", 0}, NameCase{"TheLastOne", "T-18.ROM", 17},
                      NameCase{"LowerCase", "t-7.rom", 6}, NameCase{"MixedCase", "t-12.Rom", 11},
                      NameCase{"InsideOneFolder", "set/T-5.ROM", 4},
                      NameCase{"InsideAFolderWhoseNameStartsWithDots", "..set/T-2.ROM", 1},
                      NameCase{"TwoFoldersDeep", "a/b/T-1.ROM", -1}, NameCase{"ParentFolder", "../T-1.ROM", -1},
                      NameCase{"ThisFolder", "./T-1.ROM", -1}, NameCase{"Absolute", "/T-1.ROM", -1},
                      NameCase{"Backslash", "set\\T-1.ROM", -1}, NameCase{"NoSuchRom", "T-19.ROM", -1},
                      NameCase{"ARomsNameAndMore", "T-1.ROM.bak", -1}, NameCase{"AFolderAlone", "set/", -1},
                      NameCase{"Empty", "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rom_names_test
