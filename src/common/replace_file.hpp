// Writing an output file so that it is never found half written: the bytes go
// to a new file in its folder, unnamed (O_TMPFILE) where the file system
// allows it, which gets its name only once it is complete, by a link where
// no file has the name or by a rename over the old file. A process ended at
// any moment leaves no part of an unnamed file; on a file system that
// refuses unnamed files the new file has a temporary name beside the old one
// until then, and remove_temporaries removes those of a process that ends
// abruptly. An output whose writing fails leaves the old file whole.
// A path is followed through its links; a path that names a device or a
// FIFO is written directly, since nothing can be renamed over it. The new
// file takes the old one's permission bits, never its set-user-ID,
// set-group-ID or sticky bits; it is a file of its own, so the old file's
// other hard links keep the old bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace torvex {

// A file being written in its folder, not yet under its name.
struct NewFile {
    int folder = -1;        // the folder, open
    std::string name;       // the name it gets there
    int descriptor = -1;
    std::string temporary;  // the name it has there until then; empty for an unnamed file
    int entry = -1;         // that name's entry among the temporaries, -1 when none
};

// A file written but not yet in place: commit_file gives it its name,
// discard_file drops it. A plain record: one copy only is committed or
// discarded.
struct PendingFile {
    std::string path;     // where the file goes, links followed
    NewFile file;         // the complete bytes; no descriptor when written directly
    std::string direct;   // the bytes for a device or a FIFO
};

// False, with nothing left behind, when the bytes cannot be written: the
// folder cannot be written, the path is a folder, or it is an existing file
// its user may not write (a read-only file stays as it is).
bool prepare_file(const std::string& path, const void* bytes, std::size_t size, PendingFile& pending);
bool commit_file(PendingFile& pending);
void discard_file(PendingFile& pending);

// prepare_file and commit_file in one.
inline bool replace_file(const std::string& path, const void* bytes, std::size_t size) {
    PendingFile pending;
    return prepare_file(path, bytes, size, pending) && commit_file(pending);
}

// A file written as a run goes, too long to hold: open_streamed_file opens
// its new file (or the device or FIFO itself), close_streamed_file closes it
// and, when everything was written, gives it its name; discard_streamed_file
// closes it and drops what was written.
struct StreamedFile {
    std::FILE* file = nullptr;
    std::string path;
    NewFile placed;  // no descriptor when written directly
};

bool open_streamed_file(const std::string& path, StreamedFile& streamed);
bool close_streamed_file(StreamedFile& streamed);
void discard_streamed_file(StreamedFile& streamed);

// Removes the temporary names of the files being written: for a routine
// that ends the process at once (_exit), from any thread or a signal's
// handler, as it allocates nothing and calls only what those may call.
void remove_temporaries();

// Whether new files are written unnamed where the file system allows it (the
// default); tests turn it off to write as on a file system that refuses them.
void allow_unnamed_files(bool allowed);

}  // namespace torvex
