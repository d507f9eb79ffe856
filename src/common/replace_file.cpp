#include "common/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int MOST_LINKS = 40;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every link of its last part followed: the file a plain
// write would reach. False for a chain of links that does not end.
bool follow_links(std::string& path) {
    for (int links = 0; links < MOST_LINKS; ++links) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return false;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : folder_of(path) + "/" + target;
    }
    return false;
}

bool write_all(int descriptor, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(descriptor, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

mode_t plain_create_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending) {
    pending = PendingFile{path, {}, {}};
    if (!follow_links(pending.path)) return false;
    struct stat info;
    const bool exists = stat(pending.path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return false;
    if (exists && access(pending.path.c_str(), W_OK) != 0) return false;
    if (exists && !S_ISREG(info.st_mode)) {
        pending.direct.assign(static_cast<const char*>(bytes), size);
        return true;
    }
    std::string temporary = pending.path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    // The file keeps the permissions it had; a new one gets those of a plain create.
    const bool written = fchmod(descriptor, exists ? info.st_mode & 07777 : plain_create_mode()) == 0 &&
                         write_all(descriptor, bytes, size) && fsync(descriptor) == 0;
    if (close(descriptor) != 0 || !written) {
        unlink(temporary.c_str());
        return false;
    }
    pending.temporary = temporary;
    return true;
}

bool commit_file(PendingFile& pending) {
    if (!pending.temporary.empty()) {
        const bool renamed = std::rename(pending.temporary.c_str(), pending.path.c_str()) == 0;
        if (!renamed) unlink(pending.temporary.c_str());
        pending.temporary.clear();
        return renamed;
    }
    // A FIFO without a reader is refused rather than waited on.
    const int descriptor = open(pending.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const bool written = write_all(descriptor, pending.direct.data(), pending.direct.size());
    return close(descriptor) == 0 && written;
}

void discard_file(PendingFile& pending) {
    if (!pending.temporary.empty()) unlink(pending.temporary.c_str());
    pending = PendingFile{};
}

bool replace_file(const std::string& path, const void* bytes, std::size_t size) {
    PendingFile pending;
    return prepare_file(path, bytes, size, pending) && commit_file(pending);
}
