// A recording's header for a ROM set in a folder, as the window writes it:
// the set's CRC-32 is that of its eighteen files one after the other.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

inline uint32_t rom_set_crc_of(const std::filesystem::path& folder) {
    uLong crc = crc32_z(0, nullptr, 0);
    for (int number = 1; number <= 18; ++number) {
        std::ifstream file(folder / ("T-" + std::to_string(number) + ".ROM"), std::ios::binary);
        const std::vector<unsigned char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        crc = crc32_z(crc, image.data(), image.size());
    }
    return static_cast<uint32_t>(crc);
}

inline std::string hexadecimal_crc(uint32_t crc) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08X", crc);
    return digits;
}

inline std::string recording_header(uint32_t crc) {
    return "# torvex recording\n# ROM set CRC-32 " + hexadecimal_crc(crc) + "\n";
}

}  // namespace test_support
