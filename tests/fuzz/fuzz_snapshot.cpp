// Loading a quick snapshot from hostile files: a memory file and a register
// file of any length from nothing to past their sizes, missing, or a folder
// in the file's place. Besides the sanitizers, the load is checked against
// what it promises: each file replaces only the bytes it holds, the guard
// byte is never written, a memory file that is missing or no regular file
// changes nothing, and such a register file leaves the registers.
//
// Input: per file its kind, length (three bytes) and start in the pool
// (word), then the pool the contents are cut from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cpu/state.hpp"
#include "fuzz_input.hpp"
#include "scratch_folder.hpp"
#include "services/state/snapshot.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr uint32_t MAX_FILE_SIZE = 70'000;
constexpr uint8_t MEMORY_BEFORE = 0xA5;
constexpr uint16_t PC_BEFORE = 0x1234, X_BEFORE = 0x5678, Y_BEFORE = 0x9ABC;

enum class FileKind : uint8_t { Missing, Folder, Regular };

struct SnapshotFile {
    FileKind kind;
    std::vector<uint8_t> bytes;
};

FileKind file_kind(uint8_t byte) {
    switch (byte % 8) {
        case 0: return FileKind::Missing;
        case 1: return FileKind::Folder;
        default: return FileKind::Regular;
    }
}

SnapshotFile lay_out_file(Input& input, std::span<const uint8_t> pool, const std::string& path) {
    SnapshotFile file{file_kind(take_byte(input)), {}};
    file.bytes.resize(take_number(input, MAX_FILE_SIZE));
    fill_repeating(file.bytes.data(), file.bytes.size(), pool, take_word(input));
    switch (file.kind) {
        case FileKind::Missing: remove_path(path); break;
        case FileKind::Folder: put_folder(path); break;
        case FileKind::Regular: put_file(path, file.bytes); break;
    }
    return file;
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz_snapshot: %s\n", what);
    std::abort();
}

// The value of a register after the load: its bytes from the file as far as
// the file goes, low byte first, the value before for the rest.
uint16_t expected_register(const SnapshotFile& file, std::size_t offset, uint16_t before) {
    const std::size_t held = file.kind == FileKind::Regular ? file.bytes.size() : 0;
    const uint8_t low = held > offset ? file.bytes[offset] : static_cast<uint8_t>(before);
    const uint8_t high = held > offset + 1 ? file.bytes[offset + 1] : static_cast<uint8_t>(before >> 8);
    return static_cast<uint16_t>(high << 8 | low);
}

void check_memory(const SnapshotFile& ram) {
    std::size_t held = 0;
    if (ram.kind == FileKind::Regular) held = std::min<std::size_t>(ram.bytes.size(), ADDRESS_SPACE);
    if (held > 0 && std::memcmp(mem, ram.bytes.data(), held) != 0) {
        broken("the memory image differs from the memory file");
    }
    for (std::size_t address = held; address < MEMORY_IMAGE_SIZE; ++address) {
        if (mem[address] != MEMORY_BEFORE) broken("a byte the memory file does not hold was changed");
    }
}

void check_registers(const SnapshotFile& ram, const SnapshotFile& reg) {
    // Without a memory file the register file is not read.
    const bool read = ram.kind == FileKind::Regular && reg.kind == FileKind::Regular;
    const SnapshotFile none{FileKind::Missing, {}};
    const SnapshotFile& used = read ? reg : none;
    if (cpu.pc.v != expected_register(used, 0, PC_BEFORE)) broken("PC is not the register file's");
    if (cpu.x.v != expected_register(used, 16, X_BEFORE)) broken("X is not the register file's");
    if (cpu.y.v != expected_register(used, 32, Y_BEFORE)) broken("Y is not the register file's");
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    constexpr std::size_t HEADER = 2 * 6;
    Input header{data, size < HEADER ? size : HEADER};
    Input rest{data, size, header.size};
    const auto pool = take_rest(rest);

    const std::string base = scratch_folder() + "/snapshot";
    const SnapshotFile ram = lay_out_file(header, pool, base + ".ram");
    const SnapshotFile reg = lay_out_file(header, pool, base + ".reg");

    std::memset(mem, MEMORY_BEFORE, MEMORY_IMAGE_SIZE);
    cpu.pc.v = PC_BEFORE;
    cpu.x.v = X_BEFORE;
    cpu.y.v = Y_BEFORE;
    snapshot_load(base);
    check_memory(ram);
    check_registers(ram, reg);
    return 0;
}
