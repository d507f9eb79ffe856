// A ROM set written into a temporary folder, with a small program in the
// fixed area, removed again when the fixture ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class RomFixture {
public:
    RomFixture();
    ~RomFixture();
    RomFixture(const RomFixture&) = delete;
    RomFixture& operator=(const RomFixture&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // The bytes the fixture writes (or wrote) into file "T-<number>.ROM".
    std::vector<uint8_t>& image(int number) { return images_[number - 1]; }

    // Puts bytes at a 6809 address of the fixed program area (T-2.ROM).
    void program(uint16_t address, std::vector<uint8_t> bytes);

    // Writes all eighteen files; a file whose image is marked missing is not written.
    void write() const;
    void remove_file(int number) { missing_[number - 1] = true; }

private:
    std::filesystem::path dir_;
    std::vector<std::vector<uint8_t>> images_;
    std::vector<bool> missing_;
};

// A fixed-area program: reset to 0x8000, which sets S, clears I and waits in
// the idle loop at 0x8126; the IRQ routine at 0x8200 counts frames at 0x0020.
void install_idle_program(RomFixture& roms);

// A fixed-area program that keeps every register busy: its main loop steps
// X and Y, adds into A and B (H, N, Z, V and C change), copies A into DP and
// pushes and pulls through U, storing into RAM; its IRQ routine counts at
// 0x0021 and stores the count's low four bits into the bank register, so
// the bank changes every pass (and 12-15 select nothing).
void install_busy_program(RomFixture& roms);
