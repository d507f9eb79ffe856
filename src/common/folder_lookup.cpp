/*
 * Tries the exact name first and scans the folder only when that fails; a folder that cannot be
 * opened gives the name back unchanged.
 */
#include "common/folder_lookup.hpp"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace torvex {

std::string name_in_folder(const std::string& folder, const std::string& name) {
    struct stat info;
    if (lstat((folder + "/" + name).c_str(), &info) == 0) return name;
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return name;
    std::string found;
    while (const dirent* entry = readdir(entries)) {
        const std::string candidate = entry->d_name;
        // readdir promises no order, so the smallest match is kept to make the result repeatable.
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0 && (found.empty() || candidate < found)) found = candidate;
    }
    closedir(entries);
    return found.empty() ? name : found;
}

}  // namespace torvex
