#include "emulator/snapshot.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpu/state.hpp"
#include "machine/regular_file.hpp"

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

// Writes the bytes to a new file beside path, then renames it over path.
// The new file gets the permissions a plain create would give it.
bool replace_file(const std::string& path, const void* bytes, std::size_t size) {
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

void snapshot_save(const std::string& base) {
    if (!replace_file(base + ".ram", mem, ADDRESS_SPACE)) return;
    uint8_t registers[REGISTER_FILE_BYTES];
    registers_to_file_bytes(registers);
    replace_file(base + ".reg", registers, sizeof registers);
}

void snapshot_load(const std::string& base) {
    std::FILE* memory = open_regular_file(base + ".ram");
    if (memory == nullptr) return;
    std::fread(mem, 1, ADDRESS_SPACE, memory);
    std::fclose(memory);

    std::FILE* registers = open_regular_file(base + ".reg");
    if (registers == nullptr) return;
    // A short file replaces only the bytes it holds.
    uint8_t bytes[REGISTER_FILE_BYTES];
    registers_to_file_bytes(bytes);
    std::fread(bytes, 1, sizeof bytes, registers);
    std::fclose(registers);
    cpu.pc.v = get_word(bytes + PC_OFFSET);
    cpu.x.v = get_word(bytes + X_OFFSET);
    cpu.y.v = get_word(bytes + Y_OFFSET);
}

void quick_snapshot_save() { snapshot_save(QUICK_SNAPSHOT); }

void quick_snapshot_load() { snapshot_load(QUICK_SNAPSHOT); }
