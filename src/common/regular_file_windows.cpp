#include "common/regular_file.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace torvex {

// Windows opens no FIFO or device by a path of a folder: a look at the
// path's kind before the open is enough.
std::FILE* open_regular_file(const std::string& path) {
    struct _stat64 info;
    if (_stat64(path.c_str(), &info) != 0) return nullptr;
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        errno = 0;
        return nullptr;
    }
    return std::fopen(path.c_str(), "rb");
}

}  // namespace torvex
