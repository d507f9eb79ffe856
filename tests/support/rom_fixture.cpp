#include "support/rom_fixture.hpp"

#include <unistd.h>

#include <fstream>

#include "machine/rom_set.hpp"

RomFixture::RomFixture() : images_(18), missing_(18, false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-roms-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    // Every byte tells where it came from: file number and offset.
    for (int i = 0; i < 18; ++i) {
        images_[i].resize(65536);
        for (std::size_t offset = 0; offset < images_[i].size(); ++offset) {
            images_[i][offset] = static_cast<uint8_t>((i + 1) * 7 + offset * 13 + (offset >> 8) * 3);
        }
    }
}

RomFixture::~RomFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void RomFixture::program(uint16_t address, std::vector<uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) image(2)[address + i] = bytes[i];
}

void RomFixture::write() const {
    for (int i = 0; i < 18; ++i) {
        const auto path = dir_ / torvex::rom_file_names[i];
        if (missing_[i]) {
            std::filesystem::remove(path);
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(images_[i].data()), static_cast<std::streamsize>(images_[i].size()));
    }
}

void install_idle_program(RomFixture& roms) {
    // LDS #$1000 / ANDCC #$EF / JMP $8124
    roms.program(0x8000, {0x10, 0xCE, 0x10, 0x00, 0x1C, 0xEF, 0x7E, 0x81, 0x24});
    // $8124: BRA $8126 / $8126: BRA *
    roms.program(0x8124, {0x20, 0x00, 0x20, 0xFE});
    // $8200: INC $0020 / RTI
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0x3B});
    roms.program(0xFFF8, {0x82, 0x00});
    roms.program(0xFFFE, {0x80, 0x00});
}

void install_busy_program(RomFixture& roms) {
    // LDS #$1000 / LDU #$0800 / ANDCC #$EF
    roms.program(0x8000, {0x10, 0xCE, 0x10, 0x00, 0xCE, 0x08, 0x00, 0x1C, 0xEF});
    // $8009: LEAX 3,X / LEAY -1,Y / ADDA #$35 / ADCB #$00 / TFR A,DP / PSHU A,B / PULU A,B /
    // STA $0030 / STX $0032 / BRA $8009
    roms.program(0x8009, {0x30, 0x03, 0x31, 0x3F, 0x8B, 0x35, 0xC9, 0x00, 0x1F, 0x8B, 0x36, 0x06, 0x37, 0x06,
                          0xB7, 0x00, 0x30, 0xBF, 0x00, 0x32, 0x20, 0xEA});
    // $8200: INC $0021 / LDA $0021 / ANDA #$0F / STA $7000 / RTI
    roms.program(0x8200, {0x7C, 0x00, 0x21, 0xB6, 0x00, 0x21, 0x84, 0x0F, 0xB7, 0x70, 0x00, 0x3B});
    roms.program(0xFFF8, {0x82, 0x00});
    roms.program(0xFFFE, {0x80, 0x00});
}
