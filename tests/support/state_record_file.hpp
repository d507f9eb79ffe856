// Saved-state files as a test reads, changes and writes them: the offsets of
// the header's fields, and the record's CRC-32 put right again after a
// change, so that the loader sees the change itself and not a damaged file.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/machine_state.hpp"

namespace test_support {

inline constexpr std::size_t STATE_VERSION_AT = 8;
inline constexpr std::size_t STATE_LENGTH_AT = 12;
inline constexpr std::size_t STATE_ROM_SET_AT = 16;
inline constexpr std::size_t STATE_CRC_BYTES = 4;
// The body of format 1: the memory image with its guard byte, then A, B, DP,
// CC, X, Y, U, S and PC, the bank, the pass number, the frame skip, pause
// and the background switch.
inline constexpr std::size_t STATE_MEMORY_AT = 20;
inline constexpr std::size_t STATE_REGISTERS_AT = STATE_MEMORY_AT + 0x10001;
inline constexpr std::size_t STATE_BANK_AT = STATE_REGISTERS_AT + 14;
inline constexpr std::size_t STATE_PASS_NUMBER_AT = STATE_BANK_AT + 4;
inline constexpr std::size_t STATE_FRAME_SKIP_AT = STATE_PASS_NUMBER_AT + 4;
inline constexpr std::size_t STATE_PAUSED_AT = STATE_FRAME_SKIP_AT + 4;

inline uint32_t state_u32(const std::vector<uint8_t>& record, std::size_t at) {
    return uint32_t{record[at]} | uint32_t{record[at + 1]} << 8 | uint32_t{record[at + 2]} << 16 |
           uint32_t{record[at + 3]} << 24;
}

inline void put_state_u32(std::vector<uint8_t>& record, std::size_t at, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) record[at + i] = static_cast<uint8_t>(value >> 8 * i);
}

// The machine as it is now, as a record.
inline std::vector<uint8_t> saved_state() {
    std::vector<uint8_t> record(torvex::MACHINE_STATE_BYTES);
    torvex::save_machine_state(torvex::MachineStateBytes(record.data(), torvex::MACHINE_STATE_BYTES));
    return record;
}

inline std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The CRC-32 of everything before the record's last four bytes, low byte first.
inline void seal_state(std::vector<uint8_t>& record) {
    const std::size_t crc_at = record.size() - STATE_CRC_BYTES;
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), record.data(), crc_at);
    for (std::size_t i = 0; i < STATE_CRC_BYTES; ++i) record[crc_at + i] = static_cast<uint8_t>(crc >> 8 * i);
}

// The same record as saved with another ROM set.
inline std::vector<uint8_t> with_another_rom_set(std::vector<uint8_t> record) {
    record[STATE_ROM_SET_AT] ^= 0xFF;
    seal_state(record);
    return record;
}

}  // namespace test_support
