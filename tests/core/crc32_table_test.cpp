// The CRC-32 of the build without zlib (the web page's) is zlib's, over
// every length and carried on over pieces.
#include "core/crc32_table.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace crc32_table_test {
namespace {

using namespace torvex;

std::vector<uint8_t> counting(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // The low byte of 7i alone repeats every 256 bytes; adding i >> 8 makes each block differ from
    // the one before: byte 0 is 0, byte 256 is 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    return bytes;
}

TEST(Crc32Table, IsZlibsCrcForEveryLength) {
    // Includes no bytes at all, and lengths at and past 64 KiB.
    for (const std::size_t size : {0u, 1u, 9u, 255u, 65536u, 65589u}) {
        const std::vector<uint8_t> bytes = counting(size);
        EXPECT_EQ(table_crc32_update(0, bytes.data(), size), crc32_z(0, bytes.data(), size)) << size;
    }
}

TEST(Crc32Table, OfTheCheckStringIsTheKnownValue) {
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The published check value of CRC-32 for these nine digits, independent of zlib.
    EXPECT_EQ(table_crc32_update(0, check, sizeof check), 0xCBF43926u);
}

TEST(Crc32Table, CarriedOnOverPiecesIsTheCrcOfTheWhole) {
    const std::vector<uint8_t> bytes = counting(1000);
    // The CRC of the first 333 bytes is the starting value for the other 667.
    const uint32_t first = table_crc32_update(0, bytes.data(), 333);
    EXPECT_EQ(table_crc32_update(first, bytes.data() + 333, 667), crc32_z(0, bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace crc32_table_test
