// Reading a whole source or image file for the build tools.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// The bytes of a regular file; false when the path names anything else or
// the file cannot be read.
inline bool read_whole_file(const std::string& path, std::string& contents) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    contents.clear();
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}
