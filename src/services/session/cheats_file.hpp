// The cheats file the window and the runner take (-cheats, --cheats): the
// codes of cheats.hpp, one line after another, a file of at most
// LARGEST_CHEATS_FILE bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace torvex {

constexpr std::size_t LARGEST_CHEATS_FILE = 65536;

// Adds the cheats of the file at PATH after those of the list. Each line
// that cannot be used is reported on REPORTS with the file and its number,
// and so is a file that cannot be read or one too large; then none of the
// file's cheats is added, and the answer is false.
bool read_cheats_file(const std::string& path, std::FILE* reports);

}  // namespace torvex
