// A .zip written with libzip into a fixture's file: members of given names
// and bytes, stored or deflated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct ZipMember {
    std::string name;
    std::vector<uint8_t> bytes;
    bool stored = false;  // kept as they are rather than deflated, so a byte can be found and changed
};

// Writes the archive; false when libzip cannot.
bool write_zip(const std::string& path, const std::vector<ZipMember>& members);

}  // namespace test_support
