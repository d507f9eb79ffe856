#include "services/session/start_up.hpp"

#include <zlib.h>

#include <filesystem>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "cpu/cpu.hpp"
#include "services/state/machine_state.hpp"
#include "services/session/messages.hpp"
#include "machine/bank.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"

namespace torvex {

namespace {

std::FILE* progress = stdout;

// Each line is flushed as it grows: a slow folder shows its dots one by one.
void print_rom_file(const RomFileReport& report) {
    switch (report.outcome) {
        case RomFileOutcome::Read:
            std::fputc('.', progress);
            break;
        case RomFileOutcome::Missing:
            std::fprintf(progress, "%s\n", report.name);
            break;
        case RomFileOutcome::TooShort:
            std::fprintf(progress, TEXT_ROM_TOO_SHORT, report.name, report.size, ROM_IMAGE_LIMIT);
            break;
    }
    std::fflush(progress);
}

// The folder as a whole path, so that "." says which folder it was.
void name_the_folder_searched(const std::string& folder, std::FILE* errors) {
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(folder, error).lexically_normal();
    if (whole.has_relative_path() && !whole.has_filename()) whole = whole.parent_path();
    std::fprintf(errors, TEXT_ROM_FOLDER_SEARCHED, escaped(error ? folder : whole.string()).c_str());
    std::fflush(errors);
}

// The eighteen files one after the other, as the saved states name the set.
uint32_t crc_of_rom_set(const RomImages& images) {
    uLong crc = crc32_z(0, nullptr, 0);
    for (const RomImage& image : images) crc = crc32_z(crc, image.data, image.size);
    return static_cast<uint32_t>(crc);
}

}  // namespace

int load_machine(const std::string& rom_folder, std::FILE* messages, std::FILE* errors) {
    progress = messages;
    std::fputs(TEXT_PROGRESS, messages);
    std::fflush(messages);
    bank_reset();
    const int code = load_roms(rom_images, rom_folder, print_rom_file);
    if (code != 0) {
        print_error(code, messages);
        std::fflush(messages);
        if (code == ROM_NOT_FOUND) name_the_folder_searched(rom_folder, errors);
        return START_UP_FAILED;
    }
    set_rom_set_crc(crc_of_rom_set(rom_images));
    cpu_init();
    map_roms();
    return 0;
}

void reset_machine() {
    cpu_reset();
    write_start_switches();
    frame_loop_reset();
}

void end_machine() { free_roms(); }

}  // namespace torvex
