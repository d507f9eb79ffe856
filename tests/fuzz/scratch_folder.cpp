/*
 * Makes one folder with mkdtemp on the first call of scratch_folder and keeps its path in a string
 * that is empty until then. That call also registers the removal at exit. The put functions clear
 * a path before creating anything there.
 */
#include "scratch_folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {
namespace {

std::string folder;

void remove_folder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

std::string make_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/torvex-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("torvex fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

}  // namespace

const std::string& scratch_folder() {
    if (folder.empty()) {
        folder = make_folder();
        // Exit handlers run in reverse order, so one registered after folder's construction still
        // finds the path.
        std::atexit(remove_folder);
    }
    return folder;
}

bool put_file(const std::string& path, std::span<const uint8_t> bytes) {
    remove_path(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first, so a failed write closes the file too.
    return std::fclose(file) == 0 && written;
}

bool put_folder(const std::string& path) {
    remove_path(path);
    std::error_code error;
    return std::filesystem::create_directory(path, error);
}

void remove_path(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

}  // namespace fuzz
