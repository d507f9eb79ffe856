// The machine's keys: one name and one scan code each, as the key scripts
// and the keyboard's edge look them up.
#include "services/input/keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

namespace keys_test {
namespace {

using namespace torvex;

TEST(MachineKeys, EachNameAndEachScanCodeBelongsToOneKey) {
    std::set<std::string_view> names;
    std::set<uint8_t> scan_codes;
    for (const MachineKey& k : MACHINE_KEYS) {
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        EXPECT_TRUE(scan_codes.insert(k.scan_code).second) << k.name;
    }
    EXPECT_EQ(names.size(), 27u);
}

}  // namespace
}  // namespace keys_test
