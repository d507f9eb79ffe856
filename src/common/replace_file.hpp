// Writing an output file so that it is never found half written: the bytes go
// to a temporary file beside it, which is renamed over the old file only once
// it is complete. An output whose writing fails leaves the old file whole.
#pragma once

#include <cstddef>
#include <string>

// A file written but not yet in place: commit_file renames it over its path,
// discard_file removes it. A path that names a device or a FIFO (through
// links or not) is written directly at the commit, since nothing can be
// renamed over it.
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
