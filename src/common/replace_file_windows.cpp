#include "common/replace_file.hpp"

#include <windows.h>

#include <cstdio>

namespace torvex {

// Windows' form: the bytes go to a temporary name beside the file, which
// takes the file's name by a rename over it once complete. Windows has no
// unnamed files and no links to follow here.
namespace {

std::string temporary_of(const std::string& path) { return path + ".new"; }

bool rename_over(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending) {
    pending = PendingFile{};
    pending.path = path;
    pending.file.temporary = temporary_of(path);
    std::FILE* file = std::fopen(pending.file.temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        discard_file(pending);
        return false;
    }
    return true;
}

bool commit_file(PendingFile& pending) {
    const bool named = rename_over(pending.file.temporary, pending.path);
    if (!named) discard_file(pending);
    pending = PendingFile{};
    return named;
}

void discard_file(PendingFile& pending) {
    if (!pending.file.temporary.empty()) std::remove(pending.file.temporary.c_str());
    pending = PendingFile{};
}

bool open_streamed_file(const std::string& path, StreamedFile& streamed) {
    streamed = StreamedFile{};
    streamed.path = path;
    streamed.placed.temporary = temporary_of(path);
    streamed.file = std::fopen(streamed.placed.temporary.c_str(), "wb");
    return streamed.file != nullptr;
}

bool close_streamed_file(StreamedFile& streamed) {
    if (streamed.file == nullptr) return false;
    const bool written = std::fflush(streamed.file) == 0 && std::ferror(streamed.file) == 0;
    const bool closed = std::fclose(streamed.file) == 0;
    const bool named = written && closed && rename_over(streamed.placed.temporary, streamed.path);
    if (!named) std::remove(streamed.placed.temporary.c_str());
    streamed = StreamedFile{};
    return named;
}

void discard_streamed_file(StreamedFile& streamed) {
    if (streamed.file != nullptr) std::fclose(streamed.file);
    std::remove(streamed.placed.temporary.c_str());
    streamed = StreamedFile{};
}

// Nothing of a process ended abruptly is entered anywhere: its temporary
// file stays beside the file, under the file's name and ".new".
void remove_temporaries() {}

void allow_unnamed_files(bool) {}

}  // namespace torvex
