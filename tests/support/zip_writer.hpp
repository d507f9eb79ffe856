// A .zip written with libzip into a fixture's file: members of given names
// and bytes, stored or deflated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ZipMember {
    std::string name;
    std::vector<uint8_t> bytes;
    bool stored = false;  // kept as they are rather than deflated, so a byte can be found and changed
    // The size its headers declare when it is not that of the bytes, with
    // the CRC-32 of as many of them: data that inflate past what they declare.
    std::optional<uint32_t> declared_size = std::nullopt;
};

// Writes the archive; false when libzip cannot, or a declared size cannot
// be put in its headers.
bool write_zip(const std::string& path, const std::vector<ZipMember>& members);

// Flips a bit of the byte AT of a stored member's data in the archive, the
// member found by its first 64 bytes, BYTES; its CRC stays as it was. False
// when the data are not found.
bool damage_stored_member(const std::string& path, const std::vector<uint8_t>& bytes, std::size_t at);

}  // namespace test_support
