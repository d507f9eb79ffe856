#include "services/state/snapshot.hpp"

#include <cstdio>
#include <cstring>

#include "common/regular_file.hpp"
#include "common/replace_file.hpp"
#include "cpu/state.hpp"

namespace torvex {

namespace {

// The register file is the block from the PC slot on: the PC slot, the X
// slot and the first four bytes of the Y slot, each value low byte first.
constexpr std::size_t PC_OFFSET = 0, X_OFFSET = 16, Y_OFFSET = 32;

void put_word(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t get_word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

void registers_to_file_bytes(uint8_t (&bytes)[REGISTER_FILE_BYTES]) {
    std::memset(bytes, 0, sizeof bytes);
    put_word(bytes + PC_OFFSET, cpu.pc.v);
    put_word(bytes + X_OFFSET, cpu.x.v);
    put_word(bytes + Y_OFFSET, cpu.y.v);
}

}  // namespace

bool snapshot_save(const std::string& base) {
    if (!replace_file(base + ".ram", mem, ADDRESS_SPACE)) return false;
    uint8_t registers[REGISTER_FILE_BYTES];
    registers_to_file_bytes(registers);
    return replace_file(base + ".reg", registers, sizeof registers);
}

bool snapshot_load(const std::string& base) {
    std::FILE* memory = open_regular_file(base + ".ram");
    if (memory == nullptr) return false;
    std::fread(mem, 1, ADDRESS_SPACE, memory);
    std::fclose(memory);

    std::FILE* registers = open_regular_file(base + ".reg");
    if (registers == nullptr) return true;
    // A short file replaces only the bytes it holds.
    uint8_t bytes[REGISTER_FILE_BYTES];
    registers_to_file_bytes(bytes);
    std::fread(bytes, 1, sizeof bytes, registers);
    std::fclose(registers);
    cpu.pc.v = get_word(bytes + PC_OFFSET);
    cpu.x.v = get_word(bytes + X_OFFSET);
    cpu.y.v = get_word(bytes + Y_OFFSET);
    return true;
}

bool quick_snapshot_save() { return snapshot_save(QUICK_SNAPSHOT); }

bool quick_snapshot_load() { return snapshot_load(QUICK_SNAPSHOT); }

}  // namespace torvex
