#include "common/replace_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace torvex {

namespace {

constexpr int MOST_LINKS = 40;
// What a replaced file keeps of its old mode: the permission bits alone.
constexpr mode_t KEPT_MODE_BITS = 0777;

bool unnamed_files_allowed = true;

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
    if (exists && (S_ISDIR(info.st_mode) || access(placement.path.c_str(), W_OK) != 0)) return false;
    placement.direct = exists && !S_ISREG(info.st_mode);
    // The file keeps the permissions it had, but not a set-ID bit, which
    // would pass its owner's rights to whatever bytes replace it, nor the
    // sticky bit; a new one gets those of a plain create.
    placement.mode = exists ? info.st_mode & KEPT_MODE_BITS : plain_create_mode();
    return true;
}

// The temporary names in the folders, in a table of fixed size that
// remove_temporaries reads without allocating. A name is entered before its
// file is made and left once the file is renamed or removed.
constexpr int MOST_TEMPORARIES = 16;
enum EntryState : int { FREE, FILLING, ENTERED };

struct Temporary {
    std::atomic<int> state{FREE};
    int folder = -1;
    char name[NAME_MAX + 1] = "";
};

Temporary temporaries[MOST_TEMPORARIES];

// The entry, or -1 with every one taken: the file is written all the same,
// and only an abrupt end would leave it behind.
int enter_temporary(int folder, const std::string& name) {
    for (int entry = 0; entry < MOST_TEMPORARIES; ++entry) {
        int free = FREE;
        if (!temporaries[entry].state.compare_exchange_strong(free, FILLING)) continue;
        temporaries[entry].folder = folder;
        std::memcpy(temporaries[entry].name, name.c_str(), name.size() + 1);
        temporaries[entry].state.store(ENTERED);
        return entry;
    }
    return -1;
}

void leave_temporary(NewFile& file) {
    if (file.entry >= 0) temporaries[file.entry].state.store(FREE);
    file.entry = -1;
    file.temporary.clear();
}

// A temporary name beside the file's: its name, cut short enough that the
// dot and six letters after it stay within the folder's limit on names.
constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SUFFIX_LETTERS = 6;
constexpr int MOST_TRIES = 100;

uint64_t mixed(uint64_t bits) {
    bits += 0x9E3779B97F4A7C15u;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
    return bits ^ bits >> 31;
}

std::string temporary_name(const NewFile& file) {
    static uint64_t names_drawn = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t bits = mixed(++names_drawn ^ static_cast<uint64_t>(getpid()) << 40 ^
                          static_cast<uint64_t>(now.tv_sec) << 30 ^ static_cast<uint64_t>(now.tv_nsec));
    const long limit = fpathconf(file.folder, _PC_NAME_MAX);
    const std::size_t longest = limit > 0 && limit < NAME_MAX ? static_cast<std::size_t>(limit) : NAME_MAX;
    std::string name = file.name.substr(0, longest - 1 - SUFFIX_LETTERS) + '.';
    constexpr std::size_t LETTER_COUNT = sizeof LETTERS - 1;
    for (std::size_t i = 0; i < SUFFIX_LETTERS; ++i, bits /= LETTER_COUNT) name += LETTERS[bits % LETTER_COUNT];
    return name;
}

// Gives the file a temporary name, entered in the table: MAKE creates the
// name it is handed, or fails with errno set; a name taken is tried again.
template <typename Make>
bool make_temporary(NewFile& file, Make make) {
    for (int tries = 0; tries < MOST_TRIES; ++tries) {
        file.temporary = temporary_name(file);
        file.entry = enter_temporary(file.folder, file.temporary);
        if (make(file.temporary.c_str())) return true;
        const int error = errno;
        leave_temporary(file);
        if (error != EEXIST) return false;
    }
    return false;
}

// The name under which the process reaches the file of a descriptor.
std::string descriptor_link(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// An unnamed file in the folder, or -1 where the file system refuses one or
// the process could not name it later.
int open_unnamed(int folder, mode_t mode) {
    if (!unnamed_files_allowed) return -1;
    const int descriptor = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor >= 0 && access(descriptor_link(descriptor).c_str(), F_OK) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// Closes the file and its folder; a temporary name still there is removed.
bool close_new_file(NewFile& file) {
    if (!file.temporary.empty()) unlinkat(file.folder, file.temporary.c_str(), 0);
    leave_temporary(file);
    const bool closed = file.descriptor < 0 || close(file.descriptor) == 0;
    if (file.folder >= 0) close(file.folder);
    file = NewFile{};
    return closed;
}

// The new file for the placed path, with its mode: unnamed where it can be,
// under a temporary name otherwise.
bool open_new_file(const Placement& placement, NewFile& file) {
    file = NewFile{};
    file.name = placement.path.substr(placement.path.rfind('/') + 1);  // all of it without a slash
    file.folder = open(folder_of(placement.path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (file.folder < 0) return false;
    file.descriptor = open_unnamed(file.folder, placement.mode);
    const bool opened = file.descriptor >= 0 || make_temporary(file, [&](const char* name) {
        file.descriptor = openat(file.folder, name, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        return file.descriptor >= 0;
    });
    if (!opened || fchmod(file.descriptor, placement.mode) != 0) {
        close_new_file(file);
        return false;
    }
    return true;
}

// Gives the complete file its name: an unnamed one is linked there when no
// file has the name; otherwise it is linked under a temporary name, which is
// renamed over the old file, so that the old file stays whole until the new
// one takes its place at once.
bool name_new_file(NewFile& file) {
    if (file.temporary.empty()) {
        const std::string link = descriptor_link(file.descriptor);
        const auto link_as = [&](const char* name) {
            return linkat(AT_FDCWD, link.c_str(), file.folder, name, AT_SYMLINK_FOLLOW) == 0;
        };
        if (link_as(file.name.c_str())) return true;
        if (errno != EEXIST || !make_temporary(file, link_as)) return false;
    }
    if (renameat(file.folder, file.temporary.c_str(), file.folder, file.name.c_str()) != 0) return false;
    leave_temporary(file);
    return true;
}

// A FIFO without a reader is refused rather than waited on.
int open_direct(const std::string& path) {
    // O_NONBLOCK makes the open of a FIFO without a reader fail at once. It is cleared afterwards,
    // so that writes wait for a slow reader instead of failing.
    const int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

}  // namespace

bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending) {
    pending = PendingFile{};
    Placement placement;
    if (!place_file(path, placement)) return false;
    pending.path = placement.path;
    if (placement.direct) {
        pending.direct.assign(static_cast<const char*>(bytes), size);
        return true;
    }
    if (!open_new_file(placement, pending.file)) return false;
    if (!write_all(pending.file.descriptor, bytes, size) || fsync(pending.file.descriptor) != 0) {
        close_new_file(pending.file);
        return false;
    }
    return true;
}

bool commit_file(PendingFile& pending) {
    if (pending.file.descriptor >= 0) {
        const bool named = name_new_file(pending.file);
        return close_new_file(pending.file) && named;
    }
    const int descriptor = open_direct(pending.path);
    if (descriptor < 0) return false;
    const bool written = write_all(descriptor, pending.direct.data(), pending.direct.size());
    return close(descriptor) == 0 && written;
}

void discard_file(PendingFile& pending) {
    close_new_file(pending.file);
    pending = PendingFile{};
}

bool open_streamed_file(const std::string& path, StreamedFile& streamed) {
    streamed = StreamedFile{};
    Placement placement;
    if (!place_file(path, placement)) return false;
    const int descriptor = placement.direct                            ? open_direct(placement.path)
                           : open_new_file(placement, streamed.placed) ? streamed.placed.descriptor
                                                                       : -1;
    if (descriptor < 0) return false;
    streamed.file = fdopen(descriptor, "w");
    if (streamed.file == nullptr) {
        if (placement.direct) close(descriptor);
        close_new_file(streamed.placed);
        return false;
    }
    streamed.path = placement.path;
    return true;
}

bool close_streamed_file(StreamedFile& streamed) {
    if (streamed.file == nullptr) return false;
    const bool direct = streamed.placed.descriptor < 0;
    const bool written = std::fflush(streamed.file) == 0 && std::ferror(streamed.file) == 0 &&
                         (direct || fsync(fileno(streamed.file)) == 0);
    const bool named = direct || (written && name_new_file(streamed.placed));
    const bool closed = std::fclose(streamed.file) == 0;
    streamed.placed.descriptor = -1;  // closed with the stream
    close_new_file(streamed.placed);
    streamed = StreamedFile{};
    return written && named && closed;
}

void discard_streamed_file(StreamedFile& streamed) {
    if (streamed.file != nullptr) std::fclose(streamed.file);
    streamed.placed.descriptor = -1;
    close_new_file(streamed.placed);
    streamed = StreamedFile{};
}

void remove_temporaries() {
    for (const Temporary& temporary : temporaries) {
        if (temporary.state.load() == ENTERED) unlinkat(temporary.folder, temporary.name, 0);
    }
}

void allow_unnamed_files(bool allowed) { unnamed_files_allowed = allowed; }

}  // namespace torvex
