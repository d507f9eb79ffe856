// Writing an output file so that it is never found half written: the bytes go
// to a temporary file beside it, which is renamed over the old file only once
// it is complete. An output whose writing fails leaves the old file whole.
// A path is followed through its links; a path that names a device or a
// FIFO is written directly, since nothing can be renamed over it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A file written but not yet in place: commit_file renames it over its path,
// discard_file removes it.
struct PendingFile {
    std::string path;       // where the file goes, links followed
    std::string temporary;  // the complete bytes, beside it; empty when written directly
    std::string direct;     // the bytes for a device or a FIFO
};

// False, with nothing left behind, when the bytes cannot be written: the
// folder cannot be written, the path is a folder, or it is an existing file
// its user may not write (a read-only file stays as it is).
bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending);
bool commit_file(PendingFile& pending);
void discard_file(PendingFile& pending);

// prepare_file and commit_file in one.
bool replace_file(const std::string& path, const void* bytes, std::size_t size);

// A file written as a run goes, too long to hold: open_streamed_file opens
// its temporary file (or the device or FIFO itself), close_streamed_file
// closes it and, when everything was written, renames it over its path.
struct StreamedFile {
    std::FILE* file = nullptr;
    std::string path;
    std::string temporary;  // empty when written directly
};

bool open_streamed_file(const std::string& path, StreamedFile& streamed);
bool close_streamed_file(StreamedFile& streamed);
