// Reading a source or image file for the build tools, or a file a user
// brings, up to a bound.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

namespace torvex {

// The first LIMIT bytes of a regular file, or all of a shorter one; nothing
// past them is read. False when the path names anything else or the file
// cannot be read.
inline bool read_file_start(const std::string& path, std::size_t limit, std::string& contents) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    contents.clear();
    char chunk[65536];
    std::size_t n;
    while (contents.size() < limit &&
           (n = std::fread(chunk, 1, std::min(sizeof chunk, limit - contents.size()), file)) > 0) {
        contents.append(chunk, n);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

enum class BoundedRead { Read, Unreadable, TooLarge };

// The bytes of a regular file of at most LIMIT bytes; no more than a byte
// past them is read, and a longer file leaves CONTENTS empty.
inline BoundedRead read_bounded_file(const std::string& path, std::size_t limit, std::string& contents) {
    if (!read_file_start(path, limit + 1, contents)) return BoundedRead::Unreadable;
    if (contents.size() <= limit) return BoundedRead::Read;
    contents.clear();
    return BoundedRead::TooLarge;
}

// The bytes of a regular file; false when the path names anything else or
// the file cannot be read.
inline bool read_whole_file(const std::string& path, std::string& contents) {
    return read_file_start(path, std::numeric_limits<std::size_t>::max(), contents);
}

}  // namespace torvex
