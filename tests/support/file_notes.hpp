// The files of a folder opened and closed, as the kernel notes them
// (inotify): a test waits for a program to reach a known point of its
// start-up, the opening of one of its ROM files say, without a hook of its
// own in the program.
#pragma once

#include <sys/inotify.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace test_support {

class FileNotes {
public:
    // Notes from now on.
    explicit FileNotes(const std::filesystem::path& folder);
    ~FileNotes();
    FileNotes(const FileNotes&) = delete;
    FileNotes& operator=(const FileNotes&) = delete;

    // Waits for a note of WHAT (IN_OPEN, IN_CLOSE_NOWRITE) for the file
    // NAME; false when none came before the timeout.
    bool wait_for(uint32_t what, const std::string& name, std::chrono::milliseconds timeout) const;

private:
    int notes_;
};

}  // namespace test_support
