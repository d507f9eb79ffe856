// The keys a settings file may name: the machine's and the keyboard's other
// keys together give each name and each scan code to one key.
#include "services/input/keyboard_keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

#include "services/input/key_map.hpp"
#include "services/input/keys.hpp"

namespace keyboard_keys_test {
namespace {

using namespace torvex;

TEST(KeyboardKeys, NoNameOrScanCodeServesTwoKeys) {
    std::set<std::string_view> names;
    std::set<uint8_t> scan_codes;
    const auto add = [&](std::string_view name, uint8_t scan_code) {
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(scan_codes.insert(scan_code).second) << name;
        EXPECT_NE(scan_code, NO_SCAN_CODE) << name;
    };
    for (const MachineKey& k : MACHINE_KEYS) add(k.name, k.scan_code);
    for (const KeyboardKey& k : KEYBOARD_KEYS) add(k.name, k.scan_code);
}

}  // namespace
}  // namespace keyboard_keys_test
