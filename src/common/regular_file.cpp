/*
 * Opens the path first and checks the descriptor's kind, so the file checked is the file read.
 */
#include "common/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace torvex {

std::FILE* open_regular_file(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        // Comes after close, which may itself set errno.
        errno = 0;
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "rb");
    // Only a successful fdopen gives the stream the descriptor to close.
    if (file == nullptr) close(descriptor);
    return file;
}

}  // namespace torvex
