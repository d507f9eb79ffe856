// When two names name one file.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace asm6809 {

// The absolute path with "." and ".." taken out and symbolic links followed
// as far as they exist.
inline std::string file_identity(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).generic_string();
}

// The same device and inode when both exist, so that links, hard links
// included, count; else the same file_identity.
inline bool same_file(const std::string& first, const std::string& second) {
    struct stat one, other;
    if (stat(first.c_str(), &one) == 0 && stat(second.c_str(), &other) == 0) {
        return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
    }
    return file_identity(first) == file_identity(second);
}

}  // namespace asm6809
