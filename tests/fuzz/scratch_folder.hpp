// A private folder for the files a target writes for the code under test,
// made on first use and removed with its contents when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzz {

// The folder's path, without a trailing slash. Ends the process when no
// folder can be made: no input could be run meaningfully without it.
const std::string& scratch_folder();

// Replaces whatever is at path by a regular file holding bytes; false when
// it cannot be written.
bool put_file(const std::string& path, std::span<const uint8_t> bytes);

// Replaces whatever is at path by an empty folder.
bool put_folder(const std::string& path);

// Removes whatever is at path, a folder with its contents.
void remove_path(const std::string& path);

}  // namespace fuzz
