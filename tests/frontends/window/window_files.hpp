// What the program in its window writes, waited for as it comes: a file
// written anew, and a screenshot of a picture that no longer changes.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "support/picture.hpp"
#include "support/x_session.hpp"

namespace program_e2e {

// Which file a path names: the program writes each file under a new name
// and renames it over the old one, so every write makes a new file.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    timespec modified{};

    bool operator==(const FileStamp& o) const {
        return exists == o.exists && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stamp_of(const std::filesystem::path& path);

// True once the path names another file than BEFORE (within a few seconds).
bool wait_for_new_file(const std::filesystem::path& path, const FileStamp& before);

// Taps S until two screenshots in a row (torvex.pcx in the program's working
// folder) are the same picture: then the window shows it too, the machine
// being paused or its picture still. Not loaded when that does not come.
test_support::Picture steady_screenshot(XSession& x);

}  // namespace program_e2e
