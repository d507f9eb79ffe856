/*
 * Writes output files through a temporary file and a rename, in two forms: the bytes all at once,
 * or a stream that the caller fills. Both start in place_file, which follows links, refuses what
 * may not be written, and chooses between the temporary file and a direct write. An empty
 * temporary name marks the direct way from then on, and the commit, discard and close steps go by
 * it. Failure paths close the descriptor and remove the temporary file.
 */
#include "common/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Bounds the walk in follow_links, so that two links naming each other end in a refusal.
constexpr int MOST_LINKS = 40;

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be joined
// with a slash and a name.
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
        // A path that does not exist also ends the walk with true: it may be a new file, or the
        // file a dangling link names.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        // One byte more than the link's length, so that a full buffer shows that the link grew
        // since lstat; it is then refused, not used cut short.
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return false;
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the folder of the link, not from the working directory:
        // /a/b linking to c becomes /a/c.
        path = target.front() == '/' ? target : folder_of(path) + "/" + target;
    }
    return false;
}

// write may take fewer bytes than asked, so the rest is offered again until none is left; a call
// interrupted by a signal is repeated. Size zero succeeds without a write.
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

// The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t plain_create_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Where a file goes and how: false when it cannot be written at all.
struct Placement {
    std::string path;
    bool direct = false;  // a device or a FIFO
    mode_t mode = 0;      // the mode of the file that replaces it
};

bool place_file(const std::string& path, Placement& placement) {
    placement = Placement{path};
    if (!follow_links(placement.path)) return false;
    struct stat info;
    const bool exists = stat(placement.path.c_str(), &info) == 0;
    // A rename needs write permission on the folder alone, so without the access check a read-only
    // file would be replaced.
    if (exists && (S_ISDIR(info.st_mode) || access(placement.path.c_str(), W_OK) != 0)) return false;
    placement.direct = exists && !S_ISREG(info.st_mode);
    // The file keeps the permissions it had; a new one gets those of a plain create.
    placement.mode = exists ? info.st_mode & 07777 : plain_create_mode();
    return true;
}

// A new temporary file beside the placed one, with its mode; -1 when none.
int open_temporary(const Placement& placement, std::string& temporary) {
    // In the same folder, since rename cannot cross file systems. mkstemp turns the X's into a
    // unique name inside this string.
    temporary = placement.path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    // mkstemp creates the file for its owner alone, so the wanted mode has to be set explicitly.
    if (descriptor >= 0 && fchmod(descriptor, placement.mode) != 0) {
        close(descriptor);
        unlink(temporary.c_str());
        return -1;
    }
    return descriptor;
}

// A FIFO without a reader is refused rather than waited on.
int open_direct(const std::string& path) {
    // O_NONBLOCK makes the open of a FIFO without a reader fail at once. It is cleared afterwards,
    // so that writes wait for a slow reader instead of failing.
    const int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool put_in_place(const std::string& temporary, const std::string& path) {
    const bool renamed = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!renamed) unlink(temporary.c_str());
    return renamed;
}

}  // namespace

bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending) {
    pending = PendingFile{};
    Placement placement;
    if (!place_file(path, placement)) return false;
    pending.path = placement.path;
    if (placement.direct) {
        // A copy, so the caller's buffer may go before the commit. The device itself is not opened
        // until then.
        pending.direct.assign(static_cast<const char*>(bytes), size);
        return true;
    }
    std::string temporary;
    const int descriptor = open_temporary(placement, temporary);
    if (descriptor < 0) return false;
    // The bytes reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool written = write_all(descriptor, bytes, size) && fsync(descriptor) == 0;
    // close stands first in the condition, so that it runs even when the writing failed.
    if (close(descriptor) != 0 || !written) {
        unlink(temporary.c_str());
        return false;
    }
    pending.temporary = temporary;
    return true;
}

// Call it once for each prepared file: it clears the temporary name, and an empty name selects the
// direct write. The clearing also makes a later discard_file harmless.
bool commit_file(PendingFile& pending) {
    if (!pending.temporary.empty()) {
        const bool renamed = put_in_place(pending.temporary, pending.path);
        pending.temporary.clear();
        return renamed;
    }
    const int descriptor = open_direct(pending.path);
    if (descriptor < 0) return false;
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

bool open_streamed_file(const std::string& path, StreamedFile& streamed) {
    streamed = StreamedFile{};
    Placement placement;
    if (!place_file(path, placement)) return false;
    // open_temporary fills streamed.temporary; the direct way leaves it empty, which
    // close_streamed_file relies on.
    const int descriptor = placement.direct ? open_direct(placement.path) : open_temporary(placement, streamed.temporary);
    if (descriptor < 0) return false;
    streamed.file = fdopen(descriptor, "w");
    if (streamed.file == nullptr) {
        close(descriptor);
        if (!streamed.temporary.empty()) unlink(streamed.temporary.c_str());
        return false;
    }
    streamed.path = placement.path;
    return true;
}

bool close_streamed_file(StreamedFile& streamed) {
    if (streamed.file == nullptr) return false;
    // The flush comes first because fsync sees only what has left the stdio buffer. A direct
    // target skips fsync, which pipes and many devices do not support.
    const bool written = std::fflush(streamed.file) == 0 && std::ferror(streamed.file) == 0 &&
                         (streamed.temporary.empty() || fsync(fileno(streamed.file)) == 0);
    const bool closed = std::fclose(streamed.file) == 0;
    // A second close finds null and returns false without touching the file in place.
    streamed.file = nullptr;
    if (streamed.temporary.empty()) return written && closed;
    if (!written || !closed) {
        unlink(streamed.temporary.c_str());
        return false;
    }
    return put_in_place(streamed.temporary, streamed.path);
}
