// The ROM set from a folder of hostile files: any size from nothing to past
// the image limit, missing, or a folder in the file's place; and a ROM
// folder that is missing or is a plain file. A set that loads is mapped and
// every bank is switched in once.
//
// Input: the folder's kind, then per ROM file its kind, size (three bytes)
// and start in the pool (word), then the pool the contents are cut from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cpu/state.hpp"
#include "fuzz_input.hpp"
#include "machine/bank.hpp"
#include "machine/rom_set.hpp"
#include "scratch_folder.hpp"
#include "services/session/rom_folder.hpp"

namespace fuzz {
namespace {

using namespace torvex;

constexpr uint32_t MAX_FILE_SIZE = 70'000;

enum class FolderKind : uint8_t { Usable, Missing, PlainFile };
enum class FileKind : uint8_t { Missing, Folder, Sized, WholeImage };

FolderKind folder_kind(uint8_t byte) {
    switch (byte % 16) {
        case 14: return FolderKind::Missing;
        case 15: return FolderKind::PlainFile;
        default: return FolderKind::Usable;
    }
}

// Mostly files, so that whole sets that load are common.
FileKind file_kind(uint8_t byte) {
    switch (byte % 16) {
        case 0: return FileKind::Missing;
        case 1: return FileKind::Folder;
        case 2: case 3: case 4: case 5: case 6: case 7: return FileKind::Sized;
        default: return FileKind::WholeImage;
    }
}

const std::string& rom_folder() {
    static const std::string folder = scratch_folder() + "/roms";
    return folder;
}

void lay_out_folder(FolderKind kind) {
    switch (kind) {
        case FolderKind::Usable: put_folder(rom_folder()); break;
        case FolderKind::Missing: remove_path(rom_folder()); break;
        case FolderKind::PlainFile: put_file(rom_folder(), {}); break;
    }
}

std::vector<uint8_t> file_bytes;

void lay_out_file(Input& input, std::span<const uint8_t> pool, const std::string& path) {
    const FileKind kind = file_kind(take_byte(input));
    const uint32_t size = take_number(input, MAX_FILE_SIZE);
    const uint16_t start = take_word(input);
    switch (kind) {
        case FileKind::Missing: remove_path(path); return;
        case FileKind::Folder: put_folder(path); return;
        case FileKind::Sized: file_bytes.resize(size); break;
        case FileKind::WholeImage: file_bytes.resize(ROM_IMAGE_LIMIT); break;
    }
    fill_repeating(file_bytes.data(), file_bytes.size(), pool, start);
    put_file(path, file_bytes);
}

void ignore_report(const RomFileReport&) {}

void switch_every_bank() {
    bank_reset();
    for (uint32_t bank = 0; bank < BANK_COUNT; ++bank) {
        mem[BANK_REGISTER] = static_cast<uint8_t>(bank);
        bank_write_hook(BANK_REGISTER);
    }
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    // The header is read first, so the pool is known before any file is cut.
    constexpr std::size_t HEADER = 1 + ROM_COUNT * 6;
    Input header{data, size < HEADER ? size : HEADER};
    Input rest{data, size, header.size};
    const auto pool = take_rest(rest);

    const FolderKind kind = folder_kind(take_byte(header));
    lay_out_folder(kind);
    if (kind == FolderKind::Usable) {
        for (const char* name : rom_file_names) lay_out_file(header, pool, rom_folder() + "/" + name);
    }

    if (load_rom_folder(rom_folder(), ignore_report) == 0) switch_every_bank();
    free_roms();
    return 0;
}
